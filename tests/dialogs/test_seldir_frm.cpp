// The folder picker: where it opens, which folders it lets the user confirm,
// what it remembers, its keys and the new folder made in place.
#include "CreaDos_Frm.h"
#include "DialogResponders.h"
#include "DialogTestKit.h"
#include "DlgSeam.h"
#include "FolderTree.h"
#include "HistoDirs_Frm.h"
#include "QTestMain.h"
#include "SelDir_Frm.h"
#include "TempDir.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace brelune;

namespace {
QString qs(const std::string& text) { return QString::fromStdString(text); }

// The folder tree is found by its object name "Dir_T"; the other helpers look up buttons the same
// way.
FolderTree* tree(QWidget* picker) {
  return picker->findChild<FolderTree*>(QStringLiteral("Dir_T"));
}
QPushButton* button(QWidget* picker, const char* name) {
  return picker->findChild<QPushButton*>(QString::fromLatin1(name));
}
// The picker counts as ready once the "Pan_Start" label is hidden. Acting earlier would read the
// selection before the start folder is shown.
bool loaded(TFrm_seldir* picker) {
  return !picker->findChild<QLabel*>(QStringLiteral("Pan_Start"))->isVisible();
}

// Acts on the picker once it shows its start folder.
void whenPickerReady(std::function<void(TFrm_seldir*)> action) {
  // loaded is handed to whenModal as the condition to wait for before the action runs.
  test::whenModal<TFrm_seldir>(std::move(action), loaded);
}

// The folder the picker opens on for a purpose (and a folder handed in).
QString startFolderOf(const QString& pathKey, QString folderIn = QString()) {
  // Records the selected folder, then leaves with Escape, so nothing is remembered. folderIn is a
  // copy, so the caller's string stays as it was.
  QString opened;
  whenPickerReady([&opened](TFrm_seldir* picker) {
    opened = tree(picker)->selectedFolder();
    QTest::keyClick(picker, Qt::Key_Escape);
  });
  // The arguments are the parent, the folder in and out, the caption, the purpose key, the offset
  // and whether the new-folder button is offered.
  SelectFolder(nullptr, folderIn, QString(), pathKey, 0, false);
  return opened;
}
}  // namespace

class TestSelDirFrm : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { test::prepareProgramFolders(); }
  // Deletes the settings file before every test, so no folder remembered by an earlier test
  // decides where the picker opens.
  void init() {
    DlgSeam::reset();
    QFile::remove(IniFileName);
  }
  // Drops the write probe and the responder that a test may have set, so later tests see ordinary
  // folders and real windows.
  void cleanup() {
    platform::setWriteProbe(nullptr);
    setSelectFolderResponder({});
  }

  // With no settings file, both purposes open on MyPicturesDir.
  void firstUseOpensOnThePicturesFolder() {
    QCOMPARE(startFolderOf(QStringLiteral("SOVEDIR")), MyPicturesDir);
    QCOMPARE(startFolderOf(QStringLiteral("SOVEDEST")), MyPicturesDir);
  }

  // A folder stored under the purpose is used for as long as it exists. Once it is deleted the
  // picker falls back to the pictures folder.
  void rememberedFolderWinsWhileItExists() {
    test::TempDir temp;
    const QString kept = qs(temp.mkdir("Gardé"));
    QVERIFY(WriteIniString(QStringLiteral("PATHS"), QStringLiteral("SOVEDEST"), kept));
    QCOMPARE(startFolderOf(QStringLiteral("SOVEDEST")), kept);

    QVERIFY(QDir(kept).removeRecursively());
    QCOMPARE(startFolderOf(QStringLiteral("SOVEDEST")), MyPicturesDir);
  }

  // A folder handed in is used only for "RESTORE", and only when nothing is stored under that key;
  // a stored RESTORE folder wins over it.
  void restoreOpensOnTheFolderHandedIn() {
    test::TempDir temp;
    const QString handedIn = qs(temp.mkdir("Cible"));
    QCOMPARE(startFolderOf(QStringLiteral("RESTORE"), handedIn), handedIn);
    QCOMPARE(startFolderOf(QStringLiteral("SOVEDIR"), handedIn), MyPicturesDir);

    const QString remembered = qs(temp.mkdir("Dernière"));
    QVERIFY(WriteIniString(QStringLiteral("PATHS"), QStringLiteral("RESTORE"), remembered));
    QCOMPARE(startFolderOf(QStringLiteral("RESTORE"), handedIn), remembered);
  }

  // A purpose key made only of blanks is stored under "CopyMove". The folder from mkdir ends with
  // '/', and F12 on the tree confirms it.
  void confirmingRemembersUnderThePurposeAndEndsWithTheSeparator() {
    test::TempDir temp;
    const QString chosen = qs(temp.mkdir("Choisi"));
    QVERIFY(WriteIniString(QStringLiteral("PATHS"), QStringLiteral("CopyMove"), chosen));
    whenPickerReady([](TFrm_seldir* picker) {
      QVERIFY(button(picker, "Nbt_Ok")->isEnabled());
      QTest::keyClick(tree(picker), Qt::Key_F12);
    });
    QString folder;
    QVERIFY(SelectFolder(nullptr, folder, QStringLiteral("Dossier à Sauvegarder"),
                         QStringLiteral("  "), 0, false));
    QCOMPARE(folder, chosen);
    QCOMPARE(ReadIniString(QStringLiteral("PATHS"), QStringLiteral("CopyMove"), QString()), chosen);

    whenPickerReady([&chosen](TFrm_seldir* picker) {
      QCOMPARE(picker->windowTitle(), QStringLiteral(" Sélectionner un dossier..."));
      QCOMPARE(picker->size(), QSize(461, 397));
      // The folder is selected without its trailing '/', yet the result ends with one and is
      // stored equal to chosen.
      QVERIFY(tree(picker)->selectFolder(chosen.chopped(1)));
      QTest::mouseClick(button(picker, "Nbt_Ok"), Qt::LeftButton);
    });
    folder.clear();
    QVERIFY(SelectFolder(nullptr, folder, QString(), QStringLiteral("SOVEDEST"), 0, false));
    QVERIFY(folder.endsWith(QLatin1Char('/')));
    QCOMPARE(ReadIniString(QStringLiteral("PATHS"), QStringLiteral("SOVEDEST"), QString()), chosen);
  }

  // Escape returns false, leaves "avant" alone, and writes nothing, so reading SOVEDIR gives back
  // the default "rien".
  void abandonReturnsFalseAndStoresNothing() {
    whenPickerReady([](TFrm_seldir* picker) { QTest::keyClick(tree(picker), Qt::Key_Escape); });
    QString folder = QStringLiteral("avant");
    QVERIFY(!SelectFolder(nullptr, folder, QString(), QStringLiteral("SOVEDIR"), 0, true));
    QCOMPARE(folder, QStringLiteral("avant"));
    QCOMPARE(
        ReadIniString(QStringLiteral("PATHS"), QStringLiteral("SOVEDIR"), QStringLiteral("rien")),
        QStringLiteral("rien"));
  }

  // In a folder the picker cannot write to, Ok and New folder are disabled, and F12 and Insert are
  // ignored. The picker stays the active modal, and the buttons follow the selection both ways.
  void unwritableFolderCannotBeConfirmed() {
    test::TempDir temp;
    const QString locked = qs(temp.mkdir("Verrouillé"));
    const QString open = qs(temp.mkdir("Ouvert"));
    test::refuseWritesIn(locked);
    QVERIFY(WriteIniString(QStringLiteral("PATHS"), QStringLiteral("SOVEDEST"), locked));
    whenPickerReady([&](TFrm_seldir* picker) {
      QCOMPARE(tree(picker)->selectedFolder(), locked);
      QVERIFY(!button(picker, "Nbt_Ok")->isEnabled());
      QVERIFY(!button(picker, "Nbt_NewDir")->isEnabled());
      QTest::keyClick(tree(picker), Qt::Key_F12);
      QTest::keyClick(tree(picker), Qt::Key_Insert);
      QVERIFY(picker->isVisible());
      // Insert opened no new-folder dialog: the picker is still the active modal widget.
      QVERIFY(QApplication::activeModalWidget() == picker);

      QVERIFY(tree(picker)->selectFolder(open));
      QVERIFY(button(picker, "Nbt_Ok")->isEnabled());
      QVERIFY(button(picker, "Nbt_NewDir")->isEnabled());
      QVERIFY(tree(picker)->selectFolder(locked));
      QVERIFY(!button(picker, "Nbt_Ok")->isEnabled());
      picker->reject();
    });
    QString folder;
    QVERIFY(!SelectFolder(nullptr, folder, QString(), QStringLiteral("SOVEDEST"), 0, true));
  }

  // DatasDir lies inside the program folder, so it can be selected but not confirmed.
  void folderInsideTheProgramFolderCannotBeConfirmed() {
    whenPickerReady([](TFrm_seldir* picker) {
      QVERIFY(tree(picker)->selectFolder(DatasDir));
      QVERIFY(!button(picker, "Nbt_Ok")->isEnabled());
      picker->reject();
    });
    QString folder;
    QVERIFY(!SelectFolder(nullptr, folder, QString(), QStringLiteral("SOVEDEST"), 0, false));
  }

  // The inner action is registered before Insert opens TFrm_CreaDos. It types "Neuf" and confirms
  // with F12. Focus goes back to the tree with the new folder selected, and F12 then returns base
  // + "Neuf/".
  void newFolderIsCreatedAndSelected() {
    test::TempDir temp;
    const QString base = qs(temp.mkdir("Base"));
    QVERIFY(WriteIniString(QStringLiteral("PATHS"), QStringLiteral("SOVEDEST"), base));
    whenPickerReady([](TFrm_seldir* picker) {
      QVERIFY(button(picker, "Nbt_NewDir")->isVisible());
      test::whenModal<TFrm_CreaDos>([](TFrm_CreaDos* form) {
        auto* name = form->findChild<QLineEdit*>(QStringLiteral("Chp_noM"));
        QTest::keyClicks(name, QStringLiteral("Neuf"));
        QTest::keyClick(name, Qt::Key_F12);
      });
      QTest::keyClick(tree(picker), Qt::Key_Insert);
      QCOMPARE(QApplication::focusWidget(), tree(picker));
      QTest::keyClick(tree(picker), Qt::Key_F12);
    });
    QString folder;
    QVERIFY(SelectFolder(nullptr, folder, QStringLiteral("Destination de la sauvegarde"),
                         QStringLiteral("SOVEDEST"), 0, true));
    QCOMPARE(folder, base + QStringLiteral("Neuf/"));
    QVERIFY(QDir(folder).exists());
  }

  // With the last argument false the New folder button is hidden, and Insert opens nothing.
  void insertDoesNothingWithoutTheNewFolderButton() {
    whenPickerReady([](TFrm_seldir* picker) {
      QVERIFY(!button(picker, "Nbt_NewDir")->isVisible());
      QTest::keyClick(tree(picker), Qt::Key_Insert);
      QCOMPARE(QApplication::activeModalWidget(), picker);
      picker->reject();
    });
    QString folder;
    QVERIFY(!SelectFolder(nullptr, folder, QString(), QStringLiteral("SOVEDIR"), 0, false));
  }

  // The history file gets one folder. Ctrl+H opens the recent list, whose F12 takes that entry.
  // The tree then selects it with Ok enabled. The file is deleted at the end because init here
  // does not remove it.
  void ctrlHSelectsARecentFolder() {
    test::TempDir temp;
    const QString recent = qs(temp.mkdir("Récent"));
    QFile list(DatasDir + QStringLiteral("WorkDir.Txt"));
    QVERIFY(list.open(QIODevice::WriteOnly));
    list.write((recent + QStringLiteral("\n")).toUtf8());
    list.close();
    whenPickerReady([&recent](TFrm_seldir* picker) {
      test::whenModal<TFrm_HistoDirs>(
          [](TFrm_HistoDirs* history) { QTest::keyClick(history, Qt::Key_F12); });
      QTest::keyClick(tree(picker), Qt::Key_H, Qt::ControlModifier);
      QCOMPARE(tree(picker)->selectedFolder(), recent);
      QVERIFY(button(picker, "Nbt_Ok")->isEnabled());
      picker->reject();
    });
    QString folder;
    QVERIFY(!SelectFolder(nullptr, folder, QString(), QStringLiteral("SOVEDIR"), 0, false));
    QVERIFY(QFile::remove(list.fileName()));
  }

  // fillRoots puts the home folder first and "/" second. A hidden folder can still be selected. A
  // missing path makes selectFolder return false and keeps the previous selection.
  void treeOffersTheHomeTheRootAndSelectsHiddenFolders() {
    test::TempDir temp;
    const QString hidden = qs(temp.mkdir(".cache/profil"));
    FolderTree folders;
    folders.fillRoots();
    QCOMPARE(folders.topLevelItem(0)->text(0), QDir::homePath());
    QCOMPARE(folders.topLevelItem(1)->text(0), QStringLiteral("/"));
    QVERIFY(folders.selectFolder(hidden));
    QCOMPARE(folders.selectedFolder(), hidden);
    QVERIFY(!folders.selectFolder(hidden + QStringLiteral("absent")));
    QCOMPARE(folders.selectedFolder(), hidden);
  }

  // An empty purpose key reaches the responder as "CopyMove". The returned path lacks its '/',
  // which is added before it is handed back and stored.
  void responderAnswersThroughTheSameRules() {
    test::TempDir temp;
    const QString chosen = qs(temp.mkdir("Réponse"));
    SelectFolderRequest seen;
    setSelectFolderResponder([&](const SelectFolderRequest& request) -> std::optional<QString> {
      seen = request;
      return chosen.chopped(1);
    });
    QString folder;
    QVERIFY(SelectFolder(nullptr, folder, QStringLiteral("Titre"), QString(), 0, true));
    QCOMPARE(folder, chosen);
    QCOMPARE(seen.pathKey, QStringLiteral("CopyMove"));
    QCOMPARE(ReadIniString(QStringLiteral("PATHS"), QStringLiteral("CopyMove"), QString()), chosen);

    // A responder answer inside the program folder is refused as in the window, so SelectFolder
    // returns false.
    setSelectFolderResponder(
        [&](const SelectFolderRequest&) { return std::optional<QString>(DatasDir); });
    QVERIFY(!SelectFolder(nullptr, folder, QString(), QStringLiteral("SOVEDEST"), 0, false));
  }
};

BRELUNE_QTEST_MAIN(TestSelDirFrm)
#include "test_seldir_frm.moc"
