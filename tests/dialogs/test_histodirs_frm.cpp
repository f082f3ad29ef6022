// The recent-folders list: what it offers, how a folder is chosen, and the
// box shown when there is nothing to offer.
#include "DialogTestKit.h"
#include "DlgSeam.h"
#include "HistoDirs_Frm.h"
#include "QTestMain.h"
#include "TempDir.h"

#include <QFile>
#include <QListWidget>

using namespace brelune;

namespace {
// Turns the std::string paths that test::TempDir::mkdir returns into QString, so they can be
// written to the list and compared with what the dialog shows.
QString qs(const std::string& text) { return QString::fromStdString(text); }

// The history file these tests fill; PickRecentFolder is called with the key "WorkDir" and is
// expected to offer the entries of this file from DatasDir.
QString listFile() { return DatasDir + QStringLiteral("WorkDir.Txt"); }

// Truncate drops whatever an earlier write left behind. Entries are joined with '\n', so the last
// line has no trailing newline. A failed open is recorded as a test failure.
void writeList(const QStringList& lines) {
  QFile file(listFile());
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(lines.join(QLatin1Char('\n')).toUtf8());
}

// Looks the list up by its object name "Lbx_Dir"; a renamed widget makes this return null and the
// callers crash on it.
QListWidget* lines(QWidget* form) {
  return form->findChild<QListWidget*>(QStringLiteral("Lbx_Dir"));
}
}  // namespace

class TestHistoDirsFrm : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { test::prepareProgramFolders(); }
  // Runs before every test: clears what DlgSeam recorded and queued, and deletes the history file.
  // emptyListSaysSorry depends on starting with no file.
  void init() {
    DlgSeam::reset();
    QFile::remove(listFile());
  }

  // Forty existing folders are written, but only the first 31 in file order are offered, indices 0
  // to 30. The first row starts selected, and Escape closes the list without a choice.
  void fortyFoldersOfferTheFirstThirtyOne() {
    test::TempDir temp;
    QStringList folders;
    for (int i = 0; i < 40; ++i)
      folders << qs(temp.mkdir(QStringLiteral("d%1").arg(i).toStdString()));
    writeList(folders);
    int offered = 0;
    QString first;
    QString last;
    // The action has to be registered before PickRecentFolder, because that call blocks while the
    // dialog is modal. Results are copied out to locals and checked once the call returns.
    test::whenModal<TFrm_HistoDirs>([&](TFrm_HistoDirs* form) {
      QCOMPARE(form->size(), QSize(492, 330));
      QCOMPARE(form->windowTitle(), QStringLiteral(" Historique des dossiers de travail..."));
      offered = lines(form)->count();
      first = lines(form)->item(0)->text();
      // With 31 rows, offered - 1 is 30, which is why the last row is compared with
      // folders.at(30).
      last = lines(form)->item(offered - 1)->text();
      QCOMPARE(form->selectedFolder(), first);
      QTest::keyClick(form, Qt::Key_Escape);
    });
    QString folder;
    QVERIFY(!PickRecentFolder(nullptr, QStringLiteral("WorkDir"), folder));
    QCOMPARE(offered, 31);
    QCOMPARE(first, folders.at(0));
    QCOMPARE(last, folders.at(30));
  }

  // The middle entry names a folder that was never made, so only a and b are listed. Row 1 is then
  // b, and Return on the list confirms it.
  void missingFoldersAreLeftOutAndAChoiceIsConfirmed() {
    test::TempDir temp;
    const QString a = qs(temp.mkdir("a"));
    const QString b = qs(temp.mkdir("b"));
    writeList({a, qs(temp.path()) + QStringLiteral("absent/"), b});
    test::whenModal<TFrm_HistoDirs>([](TFrm_HistoDirs* form) {
      QCOMPARE(lines(form)->count(), 2);
      lines(form)->setCurrentRow(1);
      QTest::keyClick(lines(form), Qt::Key_Return);
    });
    QString folder;
    QVERIFY(PickRecentFolder(nullptr, QStringLiteral("WorkDir"), folder));
    QCOMPARE(folder, b);
  }

  // The press lands on the single row, and the double click at the same point confirms that row
  // without any key.
  void doubleClickConfirms() {
    test::TempDir temp;
    const QString a = qs(temp.mkdir("a"));
    writeList({a});
    test::whenModal<TFrm_HistoDirs>([](TFrm_HistoDirs* form) {
      QListWidget* list = lines(form);
      const QRect row = list->visualItemRect(list->item(0));
      QTest::mousePress(list->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
      QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    });
    QString folder;
    QVERIFY(PickRecentFolder(nullptr, QStringLiteral("WorkDir"), folder));
    QCOMPARE(folder, a);
  }

  // With no history file no list is shown. Only a message box appears, through DlgSeam, answered
  // by the Escape queued here. The call returns false and leaves the caller's string as it was.
  void emptyListSaysSorry() {
    DlgSeam::answerNext(DlgSeam::pressEscape());
    QString folder = QStringLiteral("inchangé");
    QVERIFY(!PickRecentFolder(nullptr, QStringLiteral("WorkDir"), folder));
    QCOMPARE(folder, QStringLiteral("inchangé"));
    QCOMPARE(DlgSeam::shown().size(), 1);
    QCOMPARE(DlgSeam::shown().first().text,
             QStringLiteral("Désolé...\nL'historique des dossiers est vide"));
  }
};

BRELUNE_QTEST_MAIN(TestHistoDirsFrm)
#include "test_histodirs_frm.moc"
