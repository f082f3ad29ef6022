// The new-folder dialog: refused characters, the sub-folder and same-level
// paths, and the boxes for a bad name or a folder that exists already.
#include "CreaDos_Frm.h"
#include "DialogTestKit.h"
#include "DlgSeam.h"
#include "QTestMain.h"
#include "TempDir.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace brelune;

namespace {
// TempDir hands out std::string paths; this converts them for the Qt calls.
QString qs(const std::string& text) { return QString::fromStdString(text); }

// The dialog's controls are found by object name, so these helpers return null if the design's
// names change.
QLineEdit* nameField(QWidget* form) {
  return form->findChild<QLineEdit*>(QStringLiteral("Chp_noM"));
}
QPushButton* okButton(QWidget* form) {
  return form->findChild<QPushButton*>(QStringLiteral("Nbt_Ok"));
}

// Types Name, picks the place and presses "Ok" in the dialog once it is up.
void answerWith(const QString& name, NewFolderPlace place) {
  // The answer is queued with whenModal, so answerWith must be called before AskNewFolder opens
  // the dialog. Rgr_Tip_1 is the same-level choice, and Rgr_Tip_0 is selected on opening.
  test::whenModal<TFrm_CreaDos>([name, place](TFrm_CreaDos* form) {
    if (place == NewFolderPlace::SameLevel)
      form->findChild<QRadioButton*>(QStringLiteral("Rgr_Tip_1"))->click();
    QTest::keyClicks(nameField(form), name);
    QTest::mouseClick(okButton(form), Qt::LeftButton);
  });
}
}  // namespace

class TestCreaDosFrm : public QObject {
  Q_OBJECT

 private slots:
  // The folders and settings file are prepared once for the whole suite.
  void initTestCase() { test::prepareProgramFolders(); }
  // Reset before each test so that boxes recorded and answers queued by one test do not reach the
  // next.
  void init() { DlgSeam::reset(); }

  void hasItsDesignSize() {
    TFrm_CreaDos form(nullptr, QStringLiteral("/"));
    QCOMPARE(form.size(), QSize(457, 280));
  }

  void refusedCharactersAreNotTyped() {
    TFrm_CreaDos form(nullptr, QStringLiteral("/"));
    form.show();
    // ":" and "%" are dropped as they are typed, so only "abc" reaches the field.
    QTest::keyClicks(nameField(&form), QStringLiteral("a:b%c"));
    QCOMPARE(nameField(&form)->text(), QStringLiteral("abc"));
  }

  // A name of blanks only keeps "Ok" disabled; the first non-blank character enables it.
  void okNeedsANonBlankName() {
    TFrm_CreaDos form(nullptr, QStringLiteral("/"));
    form.show();
    QVERIFY(!okButton(&form)->isEnabled());
    QTest::keyClicks(nameField(&form), QStringLiteral("  "));
    QVERIFY(!okButton(&form)->isEnabled());
    QTest::keyClicks(nameField(&form), QStringLiteral("x"));
    QVERIFY(okButton(&form)->isEnabled());
  }

  void opensWithTheFocusInTheNameAndTheFirstChoice() {
    // The checks run inside the dialog's own loop. Rejecting makes AskNewFolder return false and
    // leaves newFolder as it was.
    test::whenModal<TFrm_CreaDos>([](TFrm_CreaDos* form) {
      QCOMPARE(QApplication::focusWidget(), nameField(form));
      QVERIFY(form->findChild<QRadioButton*>(QStringLiteral("Rgr_Tip_0"))->isChecked());
      QCOMPARE(form->windowTitle(), QStringLiteral(" Créer un nouveau dossier..."));
      form->reject();
    });
    QString newFolder = QStringLiteral("inchangé");
    QVERIFY(!AskNewFolder(nullptr, QStringLiteral("/"), newFolder, 0, 0));
    QCOMPARE(newFolder, QStringLiteral("inchangé"));
  }

  // Data ends with a separator. A sub-folder is Data plus the name with no trailing separator. The
  // same-level choice gives a sibling of Data that ends with "/". No message box is shown for
  // either.
  void subFolderAndSameLevelPaths() {
    test::TempDir temp;
    const QString data = qs(temp.mkdir("Data"));
    QString newFolder;
    answerWith(QStringLiteral("Nouveau"), NewFolderPlace::SubFolder);
    QVERIFY(AskNewFolder(nullptr, data, newFolder, 200, 50));
    QCOMPARE(newFolder, data + QStringLiteral("Nouveau"));

    // A second answer is queued only now, because each whenModal timer stops after acting on one
    // dialog.
    answerWith(QStringLiteral("Nouveau"), NewFolderPlace::SameLevel);
    QVERIFY(AskNewFolder(nullptr, data, newFolder, 200, 50));
    QCOMPARE(newFolder, qs(temp.path()) + QStringLiteral("Nouveau/"));
    QVERIFY(DlgSeam::shown().isEmpty());
  }

  // The typed trailing blanks are trimmed from the returned path.
  void trailingBlanksAreNotPartOfTheFolderName() {
    test::TempDir temp;
    QString newFolder;
    answerWith(QStringLiteral("Archives  "), NewFolderPlace::SubFolder);
    QVERIFY(AskNewFolder(nullptr, qs(temp.path()), newFolder, 0, 0));
    QCOMPARE(newFolder, qs(temp.path()) + QStringLiteral("Archives"));
  }

  void enterConfirmsOnlyWhenOkIsEnabled() {
    test::TempDir temp;
    test::whenModal<TFrm_CreaDos>([](TFrm_CreaDos* form) {
      // Return with an empty name leaves the dialog open. After a name is typed, Return accepts
      // it.
      QTest::keyClick(nameField(form), Qt::Key_Return);
      QVERIFY(form->isVisible());
      QTest::keyClicks(nameField(form), QStringLiteral("Neuf"));
      QTest::keyClick(nameField(form), Qt::Key_Return);
    });
    QString newFolder;
    QVERIFY(AskNewFolder(nullptr, qs(temp.path()), newFolder, 0, 0));
    QCOMPARE(newFolder, qs(temp.path()) + QStringLiteral("Neuf"));
  }

  void existingFolderKeepsTheDialogOpen() {
    test::TempDir temp;
    temp.mkdir("Data/Existe");
    const QString data = qs(temp.path()) + QStringLiteral("Data/");
    // Escape is queued for the message box that the existing folder brings up.
    DlgSeam::answerNext(DlgSeam::pressEscape());
    test::whenModal<TFrm_CreaDos>([](TFrm_CreaDos* form) {
      QTest::keyClicks(nameField(form), QStringLiteral("Existe"));
      // F12 sends the name to the existence check. That check shows one box, and the dialog stays
      // open with the name kept.
      QTest::keyClick(nameField(form), Qt::Key_F12);
      QVERIFY(form->isVisible());
      QCOMPARE(nameField(form)->text(), QStringLiteral("Existe"));
      form->reject();
    });
    QString newFolder;
    QVERIFY(!AskNewFolder(nullptr, data, newFolder, 0, 0));
    QCOMPARE(DlgSeam::shown().size(), 1);
    // The box text is the full path, a line feed, then the message, in the same form as
    // FormatMsg's first case.
    QCOMPARE(DlgSeam::shown().first().text,
             data + QStringLiteral("Existe\nCe dossier existe déjà..."));
  }

  // The same-level place of "/" is "/" itself, which exists, so the box names "/". Clicking the
  // radio button also returns focus to the name field.
  void sameLevelOfTheRootIsTheRootItself() {
    DlgSeam::answerNext(DlgSeam::pressEscape());
    test::whenModal<TFrm_CreaDos>([](TFrm_CreaDos* form) {
      form->findChild<QRadioButton*>(QStringLiteral("Rgr_Tip_1"))->click();
      QCOMPARE(QApplication::focusWidget(), nameField(form));
      QTest::keyClicks(nameField(form), QStringLiteral("Nouveau"));
      QTest::mouseClick(okButton(form), Qt::LeftButton);
      QVERIFY(form->isVisible());
      form->reject();
    });
    QString newFolder;
    QVERIFY(!AskNewFolder(nullptr, QStringLiteral("/"), newFolder, 0, 0));
    QCOMPARE(DlgSeam::shown().size(), 1);
    QCOMPARE(DlgSeam::shown().first().text, QStringLiteral("/\nCe dossier existe déjà..."));
  }

  void nameThatCleansToNothingIsRefused() {
    test::TempDir temp;
    DlgSeam::answerNext(DlgSeam::pressEscape());
    test::whenModal<TFrm_CreaDos>([](TFrm_CreaDos* form) {
      // Setting the text bypasses the typing filter. Cleaning removes every character, so the box
      // shows an empty name before the line feed.
      nameField(form)->setText(QStringLiteral(":%@"));  // pasted, not typed
      QTest::mouseClick(okButton(form), Qt::LeftButton);
      QVERIFY(form->isVisible());
      form->reject();
    });
    QString newFolder;
    QVERIFY(!AskNewFolder(nullptr, qs(temp.path()), newFolder, 0, 0));
    QCOMPARE(DlgSeam::shown().size(), 1);
    QCOMPARE(DlgSeam::shown().first().text,
             QStringLiteral("\nNom de fichier ou de dossier non valide..."));
  }
};

BRELUNE_QTEST_MAIN(TestCreaDosFrm)
#include "test_creados_frm.moc"
