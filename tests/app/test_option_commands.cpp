// The option commands of the main window: the three-step wizard, the change
// of destination, the deletion with its question, the double click, the
// check items that follow the settings file, and the desktop entry. The
// name entry, the folder picker and the message box are answered through
// their seams.
#include "DialogResponders.h"
#include "Dlg.h"
#include "DlgSeam.h"
#include "MainVaze_Frm.h"
#include "QTestMain.h"
#include "TempDir.h"
#include "common/Folders.h"
#include "common/IniSettings.h"
#include "platform/DriveTypes.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTreeView>

#include <deque>
#include <memory>

using namespace brelune;

namespace {

// The written header line with CR LF; a file holding only this line has no options.
const QByteArray kHeader = "Nom\tDir\tDest\tSousDos\tVersion\tExclus\tInclus\tType\tDate\tDure\r\n";

// Converts the std::string paths returned by TempDir.
QString qs(const std::string& text) { return QString::fromStdString(text); }

// The option list sits in DatasDir, next to the settings file removed in cleanup.
QString listFile() { return DatasDir + QStringLiteral("Sauvegardes.txt"); }

QByteArray readList() {
  QFile file(listFile());
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The line the wizard writes for a new option: SousDos 1, Version 0, no masks, Type 0, no date or
// duration, ending in CR LF.
QByteArray optionLine(const QString& name, const QString& dir, const QString& dest) {
  return (name + '\t' + dir + '\t' + dest + QStringLiteral("\t1\t0\t\t\t0\t\t\r\n")).toUtf8();
}

QString desktopEntry() { return DesktopDir + QStringLiteral("Brelune.desktop"); }

// The window with its run command replaced by a recorder.
class RunRecordingWindow : public TFrm_MainVaze {
 public:
  int runs = 0;
  // Counts a run only when the guard allows it, without starting any backup.
  void Nbt_SaveClick() override {
    if (commandAllowed()) ++runs;
  }
};

}  // namespace

// init builds sandbox folders and installs responders that pop queued answers. An empty queue
// answers nullopt, which the window takes as a cancel.
class TestOptionCommands : public QObject {
  Q_OBJECT

 private slots:
  // Installed once for all slots, so the folder checks give the same answer on any host.
  void initTestCase() {
    // Every sandbox folder counts as a fixed local disk, whatever /tmp is here.
    platform::setDriveInfoSource([](const QString&) {
      platform::DriveInfo info;
      info.type = platform::DriveType::Fixed;
      info.mountRoot = QStringLiteral("/");
      return info;
    });
  }

  // mkdir returns paths ending in a separator; the insert test gives the source without it and
  // expects it stored with it.
  void init() {
    m_temp = std::make_unique<test::TempDir>();
    m_source = qs(m_temp->mkdir("Documents"));
    m_dest = qs(m_temp->mkdir("Sauvegardes"));
    m_otherDest = qs(m_temp->mkdir("Autre disque"));
    DlgSeam::reset();
    m_names.clear();
    m_folders.clear();
    m_folderRequests.clear();
    setAskNameResponder(
        [this](const AskNameRequest&) -> std::optional<QString> { return next(m_names); });
    // Each folder request is recorded before it is answered, so tests can check its caption, key
    // and new-folder flag.
    setSelectFolderResponder([this](const SelectFolderRequest& request) -> std::optional<QString> {
      m_folderRequests.append(request);
      return next(m_folders);
    });
  }

  // The responders are reset before the fixture state they capture goes away; the list, settings
  // and desktop entry are removed, and the sandbox goes last.
  void cleanup() {
    m_window.reset();
    setAskNameResponder({});
    setSelectFolderResponder({});
    QFile::remove(listFile());
    QFile::remove(IniFileName);
    QFile::remove(desktopEntry());
    m_temp.reset();
  }

  // Insert runs the three steps and writes at once. The source, given without its trailing
  // separator, is stored as m_source, and both chosen folders are remembered under PATHS.
  void insertRunsTheWizardAndSavesAtOnce() {
    open();
    answers({QStringLiteral("Docs")}, {m_source.chopped(1), m_dest});
    press(Qt::Key_Insert);

    QCOMPARE(readList(), kHeader + optionLine(QStringLiteral("Docs"), m_source, m_dest));
    QCOMPARE(m_folderRequests.size(), 2);
    QCOMPARE(m_folderRequests[0].caption, QStringLiteral("Dossier à Sauvegarder"));
    QCOMPARE(m_folderRequests[0].pathKey, QStringLiteral("SOVEDIR"));
    QVERIFY(!m_folderRequests[0].allowNewFolder);
    QCOMPARE(m_folderRequests[1].caption, QStringLiteral("Destination de la sauvegarde"));
    QCOMPARE(m_folderRequests[1].pathKey, QStringLiteral("SOVEDEST"));
    QVERIFY(m_folderRequests[1].allowNewFolder);
    QCOMPARE(ReadIniString(QStringLiteral("PATHS"), QStringLiteral("SOVEDIR"), QString()),
             m_source);
    QCOMPARE(ReadIniString(QStringLiteral("PATHS"), QStringLiteral("SOVEDEST"), QString()), m_dest);

    QCOMPARE(m_window->Memd_S->currentOption().Nom, QStringLiteral("Docs"));
    QVERIFY(m_window->IsOptionSelected());
    QVERIFY(m_window->DXb_Del->isEnabled());
    QVERIFY(m_window->Nbt_Save2->isVisibleTo(m_window.get()));
  }

  // Number of steps answered before the cancel.
  void cancellingAnyStepLeavesTheListUnchanged_data() {
    QTest::addColumn<int>("answeredSteps");
    QTest::newRow("name") << 0;
    QTest::newRow("folder to back up") << 1;
    QTest::newRow("destination") << 2;
  }

  // 0: the name queue is empty, so the cancel comes at the name and no folder is asked; 1: the
  // name is given and the first folder is cancelled, giving one request; 2: the source is given
  // and the destination cancelled, giving two requests.
  void cancellingAnyStepLeavesTheListUnchanged() {
    QFETCH(int, answeredSteps);
    open();
    createOption(QStringLiteral("Photos"));
    // Drops the requests made by createOption so only this wizard's are counted.
    m_folderRequests.clear();
    const QByteArray before = readList();
    if (answeredSteps >= 1) m_names.push_back(QStringLiteral("Docs"));
    if (answeredSteps >= 2) m_folders.push_back(m_source);
    m_window->Dxb_New->trigger();
    QCOMPARE(readList(), before);
    QCOMPARE(m_window->Memd_S->recordCount(), 1);
    QCOMPARE(m_window->Memd_S->currentOption().Nom, QStringLiteral("Photos"));
    QCOMPARE(m_folderRequests.size(), answeredSteps);
  }

  // Names are compared without regard to case: the second "Docs" becomes "Docs (1)", and "DOCS"
  // finds both taken and becomes "DOCS (2)", keeping its typed case. The new option becomes
  // current and is appended last in the file.
  void aSecondNameInAnyCaseGetsTheSmallestFreeNumber() {
    open();
    createOption(QStringLiteral("Docs"));
    createOption(QStringLiteral("Docs"));
    createOption(QStringLiteral("DOCS"));
    QCOMPARE(listNames(), (QStringList{"Docs", "Docs (1)", "DOCS (2)"}));
    QCOMPARE(m_window->Memd_S->currentOption().Nom, QStringLiteral("DOCS (2)"));
    QVERIFY(readList().endsWith(optionLine(QStringLiteral("DOCS (2)"), m_source, m_dest)));
  }

  // F2 asks one folder, with no new-folder button, and rewrites only Docs's destination; the file
  // keeps the creation order.
  void f2GivesTheSelectedOptionAnotherDestination() {
    open();
    createOption(QStringLiteral("Docs"));
    createOption(QStringLiteral("Photos"));
    selectInList(QStringLiteral("Docs"));
    m_folderRequests.clear();
    answers({}, {m_otherDest});
    press(Qt::Key_F2);

    QCOMPARE(m_folderRequests.size(), 1);
    QCOMPARE(m_folderRequests[0].caption, QStringLiteral("Destination de Docs"));
    QCOMPARE(m_folderRequests[0].pathKey, QStringLiteral("SOVEDEST"));
    QVERIFY(!m_folderRequests[0].allowNewFolder);
    QCOMPARE(readList(), kHeader + optionLine(QStringLiteral("Docs"), m_source, m_otherDest) +
                             optionLine(QStringLiteral("Photos"), m_source, m_dest));
    QCOMPARE(m_window->Memd_S->currentOption().Nom, QStringLiteral("Docs"));
    QCOMPARE(m_window->Chp_Dest->toPlainText(), m_otherDest);

    const QByteArray before = readList();
    press(Qt::Key_F2);  // no answer: abandoned
    QCOMPARE(readList(), before);
  }

  // A pair of folders that overlap is stored, with a warning: a folder that
  // is one of the option's own backups, or a destination inside the folder.
  void overlappingFoldersAreWarnedAbout() {
    open();
    // A folder under the destination named like the option.
    const QString ownBackup = qs(m_temp->mkdir("Sauvegardes/Photos"));
    DlgSeam::answerNext(DlgSeam::clickOk());
    answers({QStringLiteral("Photos")}, {ownBackup, m_dest});
    press(Qt::Key_Insert);
    // Exactly one warning appeared, naming the folder; the option was still saved.
    QCOMPARE(DlgSeam::shown().size(), 1);
    QVERIFY(DlgSeam::shown().last().text.contains(ownBackup));

    createOption(QStringLiteral("Docs"));
    QCOMPARE(DlgSeam::shown().size(), 1);  // separate folders: nothing to say
    const QString inside = qs(m_temp->mkdir("Documents/Sauvegardes"));
    DlgSeam::answerNext(DlgSeam::clickOk());
    // Docs is current after createOption, so F2 changes its destination to a folder inside its own
    // source.
    answers({}, {inside});
    press(Qt::Key_F2);
    QCOMPARE(DlgSeam::shown().size(), 2);
    QVERIFY(DlgSeam::shown().last().text.contains(QStringLiteral("se trouve dans le dossier")));
    QCOMPARE(m_window->Memd_S->currentOption().Dest, inside);
  }

  // Answering No keeps the option and the file; the question quotes the option's name.
  void deleteAsksAndNoKeepsTheOption() {
    open();
    createOption(QStringLiteral("Docs"));
    const QByteArray before = readList();
    DlgSeam::answerNext(DlgSeam::clickNo());
    press(Qt::Key_Delete);
    QCOMPARE(readList(), before);
    QCOMPARE(DlgSeam::shown().size(), 1);
    QCOMPARE(DlgSeam::shown().first().text,
             QStringLiteral("Confirmez la suppression de l'option de sauvegarde\n\" Docs \"\n\n"
                            "Cette suppression ne touche pas aux sauvegardes déjà réalisées..."));
  }

  // The options are created out of order; the list shows them sorted. Deleting Bravo moves to the
  // next name, Charlie.
  void deleteWithYesMovesToTheNextOptionByName() {
    open();
    for (const char* name : {"Bravo", "Alpha", "Delta", "Charlie"})
      createOption(QLatin1String(name));
    selectInList(QStringLiteral("Bravo"));
    DlgSeam::answerNext(DlgSeam::clickYes());
    press(Qt::Key_Delete);
    QCOMPARE(listNames(), (QStringList{"Alpha", "Charlie", "Delta"}));
    QCOMPARE(m_window->Memd_S->currentOption().Nom, QStringLiteral("Charlie"));
    QVERIFY(m_window->IsOptionSelected());
    QVERIFY(!readList().contains("Bravo"));

    // Delta is last by name, so deleting it moves back to Charlie.
    selectInList(QStringLiteral("Delta"));
    DlgSeam::answerNext(DlgSeam::clickYes());
    press(Qt::Key_Delete);
    QCOMPARE(m_window->Memd_S->currentOption().Nom, QStringLiteral("Charlie"));
  }

  // Only the header line remains in the file.
  void deletingTheLastOptionDisablesTheOptionCommands() {
    open();
    createOption(QStringLiteral("Docs"));
    DlgSeam::answerNext(DlgSeam::clickYes());
    m_window->DXb_Del->trigger();
    QCOMPARE(readList(), kHeader);
    QCOMPARE(m_window->Memd_S->recordCount(), 0);
    for (QAction* command : {m_window->DXb_Del, m_window->Dxb_ChangeDest, m_window->Nbt_Save,
                             m_window->Dxb_Histo, m_window->Dxb_gesHisto})
      QVERIFY(!command->isEnabled());
    QVERIFY(!m_window->Nbt_Save2->isVisibleTo(m_window.get()));
    QVERIFY(m_window->Dxb_New->isEnabled());

    // The queued Yes is never used: with no option, Delete asks nothing, so the count stays at 1.
    DlgSeam::answerNext(DlgSeam::clickYes());
    press(Qt::Key_Delete);
    QVERIFY(DlgSeam::shown().size() == 1);  // nothing left to delete: no question
  }

  // RunRecordingWindow counts runs so that a double-click starts no backup.
  void doubleClickRunsTheSelectedOption() {
    auto window = std::make_unique<RunRecordingWindow>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    m_names.push_back(QStringLiteral("Docs"));
    m_folders.push_back(m_source);
    m_folders.push_back(m_dest);
    window->Dxb_New->trigger();
    QTreeView* list = window->Dbg_S;
    // A single click before the double-click gives the view the press and release a real
    // double-click begins with.
    const auto doubleClick = [list](QPoint at) {
      QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
      QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    };
    doubleClick(list->visualRect(list->currentIndex()).center());
    QCOMPARE(window->runs, 1);
    // A point under the only row hits no option, so the count stays at 1.
    doubleClick(QPoint(5, list->viewport()->height() - 5));  // below the last option
    QCOMPARE(window->runs, 1);
  }

  // Opening either menu reads the settings again; Dxb_Rak follows whether the desktop entry
  // exists.
  void checkItemsFollowTheSettingsFileWhenAMenuOpens() {
    open();
    WriteIniBool(QStringLiteral("CONFIG"), QStringLiteral("LANCESAUVEGARDE"), false);
    WriteIniBool(QStringLiteral("CONFIG"), QStringLiteral("RESTORESAVE"), false);
    WriteIniBool(QStringLiteral("BRELUNE"), QStringLiteral("AUTOMINISOVE"), true);
    WriteIniBool(QStringLiteral("CONFIG"), QStringLiteral("VERIFYSAVE"), true);
    QVERIFY(QDir().mkpath(DesktopDir));
    QFile entry(desktopEntry());
    QVERIFY(entry.open(QIODevice::WriteOnly));
    entry.close();
    openMenu(m_window->Dxb_Conf);
    QVERIFY(!m_window->Dxb_ConfVaze->isChecked());
    QVERIFY(!m_window->Dxb_DerConf->isChecked());
    QVERIFY(m_window->Dxb_AutoMini->isChecked());
    QVERIFY(m_window->Dxb_Rak->isChecked());
    QVERIFY(m_window->Dxb_VerifySave->isChecked());

    // With the settings and the entry removed, the items fall back to their defaults: ConfVaze and
    // DerConf on, the rest off.
    QFile::remove(IniFileName);
    QVERIFY(QFile::remove(desktopEntry()));
    openMenu(m_window->Dxb_Ges);
    QVERIFY(m_window->Dxb_ConfVaze->isChecked());
    QVERIFY(m_window->Dxb_DerConf->isChecked());
    QVERIFY(!m_window->Dxb_AutoMini->isChecked());
    QVERIFY(!m_window->Dxb_Rak->isChecked());
    QVERIFY(!m_window->Dxb_VerifySave->isChecked());  // off unless set
  }

  // Each trigger toggles the item and writes "1" or "0" under its key.
  void checkItemsWriteTheirSetting() {
    open();
    openMenu(m_window->Dxb_Conf);
    m_window->Dxb_ConfVaze->trigger();
    QCOMPARE(ReadIniString(QStringLiteral("CONFIG"), QStringLiteral("LANCESAUVEGARDE"), QString()),
             QStringLiteral("0"));
    m_window->Dxb_ConfVaze->trigger();
    QCOMPARE(ReadIniString(QStringLiteral("CONFIG"), QStringLiteral("LANCESAUVEGARDE"), QString()),
             QStringLiteral("1"));
    m_window->Dxb_AutoMini->trigger();
    QCOMPARE(ReadIniString(QStringLiteral("BRELUNE"), QStringLiteral("AUTOMINISOVE"), QString()),
             QStringLiteral("1"));
    m_window->Dxb_AutoMini->trigger();
    QCOMPARE(ReadIniString(QStringLiteral("BRELUNE"), QStringLiteral("AUTOMINISOVE"), QString()),
             QStringLiteral("0"));
    m_window->Dxb_VerifySave->trigger();
    QCOMPARE(ReadIniString(QStringLiteral("CONFIG"), QStringLiteral("VERIFYSAVE"), QString()),
             QStringLiteral("1"));
  }

  void desktopEntryIsWrittenReplacedAndRemoved() {
    open();
    QVERIFY(QDir().mkpath(DesktopDir));
    openMenu(m_window->Dxb_Conf);
    QVERIFY(!m_window->Dxb_Rak->isChecked());
    // Checking the item writes an executable desktop entry.
    m_window->Dxb_Rak->trigger();
    const QByteArray written = readFile(desktopEntry());
    QVERIFY(written.contains("Name=Brelune\n"));
    QVERIFY(written.contains("Comment=Brelune : Outil de sauvegarde de dossiers\n"));
    QVERIFY(written.contains("Exec="));
    QVERIFY(QFileInfo(desktopEntry()).isExecutable());

    // Checking the item while an entry exists replaces it.
    QFile stale(desktopEntry());
    QVERIFY(stale.open(QIODevice::WriteOnly | QIODevice::Truncate));
    stale.write("[Desktop Entry]\nName=Ancien\n");
    stale.close();
    openMenu(m_window->Dxb_Conf);
    QVERIFY(m_window->Dxb_Rak->isChecked());
    // Unchecked first so that the trigger checks it again, taking the path that replaces an
    // existing entry with the same bytes.
    m_window->Dxb_Rak->setChecked(false);
    m_window->Dxb_Rak->trigger();
    QCOMPARE(readFile(desktopEntry()), written);

    // Unchecking removes it, into the trash.
    m_window->Dxb_Rak->trigger();
    QVERIFY(!QFile::exists(desktopEntry()));
    openMenu(m_window->Dxb_Conf);
    QVERIFY(!m_window->Dxb_Rak->isChecked());
  }

  // The direct call is blocked by Busy before any prompt: no option is created and the queued name
  // is still unused.
  void commandsDoNothingWhileBusy() {
    open();
    m_window->Busy = true;
    answers({QStringLiteral("Docs")}, {m_source, m_dest});
    m_window->Dxb_NewClick();
    m_window->Busy = false;
    QCOMPARE(m_window->Memd_S->recordCount(), 0);
    QCOMPARE(m_names.size(), size_t(1));
  }

 private:
  void open() {
    m_window = std::make_unique<TFrm_MainVaze>();
    m_window->show();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
  }

  // Appends to the answer queues; they are used in the order the window asks.
  void answers(std::initializer_list<QString> names, std::initializer_list<QString> folders) {
    m_names.insert(m_names.end(), names);
    m_folders.insert(m_folders.end(), folders);
  }

  // Runs the wizard through the menu item with the standard folders.
  void createOption(const QString& name) {
    // The check that both queues are empty shows the wizard asked for exactly one name and two
    // folders.
    answers({name}, {m_source, m_dest});
    m_window->Dxb_New->trigger();
    QVERIFY(m_names.empty() && m_folders.empty());
  }

  void press(Qt::Key key) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : m_window.get();
    QTest::keyClick(target, key);
  }

  // popup emits aboutToShow, which refreshes the items; the menu is hidden once it is shown.
  void openMenu(QMenu* menu) {
    menu->popup(m_window->mapToGlobal(QPoint(10, 10)));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    menu->hide();
  }

  // Fails the test when no row has that name; otherwise it checks that the model followed the
  // selection.
  void selectInList(const QString& name) {
    const QAbstractItemModel* model = m_window->Dbg_S->model();
    for (int row = 0; row < model->rowCount(); ++row) {
      if (model->index(row, 0).data().toString() == name) {
        m_window->Dbg_S->setCurrentIndex(model->index(row, 0));
        QCOMPARE(m_window->Memd_S->currentOption().Nom, name);
        return;
      }
    }
    QFAIL("no such option in the list");
  }

  QStringList listNames() const {
    QStringList names;
    const QAbstractItemModel* model = m_window->Dbg_S->model();
    for (int row = 0; row < model->rowCount(); ++row)
      names.append(model->index(row, 0).data().toString());
    return names;
  }

  static QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  // Pops the front answer; an empty queue gives nullopt, read as a cancel.
  static std::optional<QString> next(std::deque<QString>& queue) {
    if (queue.empty()) return std::nullopt;
    QString answer = queue.front();
    queue.pop_front();
    return answer;
  }

  std::unique_ptr<test::TempDir> m_temp;
  std::unique_ptr<TFrm_MainVaze> m_window;
  QString m_source;
  QString m_dest;
  QString m_otherDest;
  // Answers waiting for the name prompt and for the folder picker.
  std::deque<QString> m_names;
  std::deque<QString> m_folders;
  // Every folder request made since the last clear, in order.
  QList<SelectFolderRequest> m_folderRequests;
};

BRELUNE_QTEST_MAIN(TestOptionCommands)
#include "test_option_commands.moc"
