// The history window (groups, order, counts, keys, deletion and its focus
// rules) and the restore command around it (picker, warning, the restore).
#include "BackupHistory.h"
#include "DialogResponders.h"
#include "DialogTestKit.h"
#include "DlgSeam.h"
#include "FakeHost.h"
#include "HistoSauvegarde_Frm.h"
#include "QTestMain.h"
#include "RestoreCommand.h"
#include "RestoreTexts.h"
#include "TempDir.h"
#include "TreeSnapshot.h"

#include "common/IniSettings.h"
#include "platform/Trash.h"

#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>

#include <chrono>
#include <filesystem>

using namespace brelune;
namespace fs = std::filesystem;

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// Passed to test::whenModal as the condition to wait for: true once the tree has at least one
// top-level row, so the test acts only after the history is loaded.
bool filled(TFrm_HistoSauvegarde* form) { return form->Dbg_H->model()->rowCount() > 0; }

// The rows as shown: a group row as "# text count", a backup as its name.
QStringList shownRows(TFrm_HistoSauvegarde* form) {
  // Only two levels are read: each top-level row, then its children.
  QStringList rows;
  const QAbstractItemModel* model = form->Dbg_H->model();
  for (int group = 0; group < model->rowCount(); ++group) {
    const QModelIndex groupIndex = model->index(group, 0);
    // Column 0 and column 1 are joined with nothing between them, so any space in "Zip 2
    // Sauvegardes" comes from the model texts themselves.
    rows << "# " + groupIndex.data().toString() + model->index(group, 1).data().toString();
    for (int row = 0; row < model->rowCount(groupIndex); ++row)
      rows << model->index(row, 0, groupIndex).data().toString();
  }
  return rows;
}

QString currentName(TFrm_HistoSauvegarde* form) {
  // Reads the current index as it is, with no check for validity.
  return form->Dbg_H->currentIndex().data().toString();
}

// A temporary "Dest" folder filled with backups whose modification times set their order in the
// history.
class Destination {
 public:
  // m_dest is built from m_dir, which works only because m_dir is declared first and so is
  // constructed first.
  Destination() : m_dest(m_dir.mkdir("Dest")) {}
  void folder(const std::string& name, int hour) { stamp(m_dir.mkdir("Dest/" + name), hour); }
  void file(const std::string& name, int hour) { stamp(m_dir.write("Dest/" + name, "zip"), hour); }
  // path() appends names directly to m_dest, so m_dest ends with a separator; dest() drops that
  // last character before handing the folder to the code under test.
  QString dest() const { return qs(m_dest).chopped(1); }
  std::string path(const std::string& name) const { return m_dest + name; }
  const test::TempDir& dir() const { return m_dir; }

 private:
  // A larger hour means a newer entry. For example, hour 9 gives now minus 91 hours and hour 1
  // gives now minus 99 hours.
  static void stamp(const std::string& path, int hour) {
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(100 - hour));
  }
  test::TempDir m_dir;
  std::string m_dest;
};

}  // namespace

class TestHistoSauvegardeFrm : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { test::prepareProgramFolders(); }
  void init() {
    DlgSeam::reset();
    setSelectFolderResponder({});
  }

  void groupsOrderCountsAndTheHistoryKeys() {
    Destination d;
    // "Docs notes" is a non-zip file and ".brelune-tmp-Docs 00003" is a temporary folder; neither
    // appears in the rows expected below, while "Docs2" does.
    d.folder("Docs", 5);
    d.folder("Docs 00001", 1);
    d.folder("Docs2", 3);
    d.file("Docs.zip", 6);
    d.file("Docs 00002.ZIP", 8);
    d.file("Docs notes", 9);
    d.folder(".brelune-tmp-Docs 00003", 9);
    QStringList rows;
    QString caption, footer, focused;
    // Each flag starts opposite to the value asserted at the end, so the assertions pass only if
    // the lambda really ran and set them.
    bool restoreVisible = true, deleteEnabled = false, stillOpenAfterF12 = false, boldRed = false;
    test::whenModal<TFrm_HistoSauvegarde>(
        [&](TFrm_HistoSauvegarde* form) {
          QCOMPARE(form->size(), QSize(400, 426));
          rows = shownRows(form);
          caption = form->windowTitle();
          footer = form->Lab_Footer->text();
          focused = currentName(form);
          restoreVisible = form->Nbt_Restore->isVisible();
          deleteEnabled = form->Nbt_Delete->isEnabled();
          const QModelIndex group = form->Dbg_H->model()->index(0, 0);
          boldRed = group.data(Qt::FontRole).value<QFont>().bold() &&
                    group.data(Qt::ForegroundRole).value<QBrush>().color() == QColor(Qt::red);
          // With the last argument false, F12 chooses nothing and the window stays open; Escape
          // then closes it.
          QTest::keyClick(form->Dbg_H, Qt::Key_F12);
          stillOpenAfterF12 = form->isVisible();
          QTest::keyClick(form->Dbg_H, Qt::Key_Escape);
        },
        filled);
    // Starting from "x" shows that the call clears selected when nothing is chosen.
    QString selected = QStringLiteral("x");
    QVERIFY(!ShowBackupHistory(nullptr, d.dest(), QStringLiteral("Docs"),
                               restore::CollectBackups(d.dest(), QStringLiteral("Docs")), selected,
                               false));
    QVERIFY(selected.isEmpty());
    // Within each group the rows are newest first. In the zip group, "Docs 00002.ZIP" (hour 8)
    // comes before "Docs.zip" (hour 6). In the copy group the order is Docs (5), Docs2 (3), Docs
    // 00001 (1). The footer's 5 is 2 + 3.
    QCOMPARE(rows, (QStringList{"# Sauvegardes dans des archives Zip 2 Sauvegardes",
                                "Docs 00002.ZIP", "Docs.zip",
                                "# Sauvegardes par copie 3 Sauvegardes", "Docs", "Docs2",
                                "Docs 00001"}));
    QCOMPARE(caption, QStringLiteral(" Historique Docs"));
    QCOMPARE(footer, QStringLiteral(" 5 Sauvegardes"));
    // Focus starts on the first backup row, not on the group row above it.
    QCOMPARE(focused, QStringLiteral("Docs 00002.ZIP"));
    QVERIFY(!restoreVisible);
    QVERIFY(deleteEnabled);
    QVERIFY(stillOpenAfterF12);
    QVERIFY(boldRed);
  }

  void aGroupRowDisablesTheButtonsAndF12ChoosesForARestore() {
    Destination d;
    d.folder("Docs", 1);
    d.file("Docs.zip", 2);
    bool groupDisables = false;
    QString caption;
    test::whenModal<TFrm_HistoSauvegarde>(
        [&](TFrm_HistoSauvegarde* form) {
          caption = form->windowTitle();
          // Row 1 at the top level is the copy group, since the zip group comes first.
          form->Dbg_H->setCurrentIndex(form->Dbg_H->model()->index(1, 0));
          groupDisables = !form->Nbt_Restore->isEnabled() && !form->Nbt_Delete->isEnabled();
          QTest::keyClick(form->Dbg_H, Qt::Key_F12);  // nothing on a group row
          // Down moves from the group row to "Docs", its only child, and F12 then chooses it.
          QTest::keyClick(form->Dbg_H, Qt::Key_Down);
          QTest::keyClick(form->Dbg_H, Qt::Key_F12);
        },
        filled);
    QString selected;
    // With the last argument true, the caption changes and F12 ends the window with a choice, so
    // the call returns true.
    QVERIFY(ShowBackupHistory(nullptr, d.dest(), QStringLiteral("Docs"),
                              restore::CollectBackups(d.dest(), QStringLiteral("Docs")), selected,
                              true));
    QVERIFY(groupDisables);
    QCOMPARE(caption, QStringLiteral(" Restaurations possibles..."));
    // The choice is the full path of the copy folder, without a trailing separator.
    QCOMPARE(selected, qs(d.path("Docs")));
  }

  void deletionToTheTrashMovesTheFocusAndTheLastOneClosesTheWindow() {
    Destination d;
    // The file is written before folder() stamps "Docs", because adding a file afterwards would
    // change the folder's time again.
    d.dir().write("Dest/Docs/f.txt", "copie");
    d.folder("Docs", 1);
    d.file("Docs.zip", 3);
    d.file("Docs 00001.zip", 2);
    QStringList afterFirst, afterSecond;
    QString focusAfterFirst, focusAfterSecond;
    // "Poubelle" for the first archive, "Abandonner" once, then "Supprimés".
    DlgSeam::answerNext(DlgSeam::clickChoice(1));
    DlgSeam::answerNext(DlgSeam::clickChoice(0));
    DlgSeam::answerNext(DlgSeam::clickChoice(2));
    DlgSeam::answerNext(DlgSeam::clickChoice(2));
    DlgSeam::answerNext(DlgSeam::clickChoice(2));
    test::whenModal<TFrm_HistoSauvegarde>(
        [&](TFrm_HistoSauvegarde* form) {
          QTest::keyClick(form->Dbg_H, Qt::Key_Delete);  // Docs.zip, to the trash
          afterFirst = shownRows(form);
          focusAfterFirst = currentName(form);
          QTest::keyClick(form->Dbg_H, Qt::Key_Delete);  // abandoned
          QTest::keyClick(form->Dbg_H, Qt::Key_Delete);  // Docs 00001.zip, for good
          afterSecond = shownRows(form);
          focusAfterSecond = currentName(form);
          QTest::keyClick(form->Dbg_H, Qt::Key_Delete);  // Docs, the last one
        },
        filled);
    QString selected;
    // Deleting the last backup closes the window without a choice, so the call returns false.
    QVERIFY(!ShowBackupHistory(nullptr, d.dest(), QStringLiteral("Docs"),
                               restore::CollectBackups(d.dest(), QStringLiteral("Docs")), selected,
                               true));
    // After the first archive goes to the trash, the zip group count drops to 1 and focus moves to
    // the remaining archive.
    QCOMPARE(afterFirst, (QStringList{"# Sauvegardes dans des archives Zip 1 Sauvegardes",
                                      "Docs 00001.zip", "# Sauvegardes par copie 1 Sauvegardes",
                                      "Docs"}));
    QCOMPARE(focusAfterFirst, QStringLiteral("Docs 00001.zip"));
    // When a group loses its last backup, its group row disappears and focus moves into the
    // remaining group.
    QCOMPARE(afterSecond, (QStringList{"# Sauvegardes par copie 1 Sauvegardes", "Docs"}));
    QCOMPARE(focusAfterSecond, QStringLiteral("Docs"));
    QCOMPARE(DlgSeam::shown().size(), 4);
    QVERIFY(DlgSeam::shown().first().text.contains(QStringLiteral("\" Docs.zip \"")));
    QVERIFY(DlgSeam::shown().first().text.endsWith(
        QStringLiteral("( Fichiers mis dans la corbeille ou pas )")));
    // The trash path is used with "files/" appended directly, so it ends with a separator; trashed
    // items land in its files folder.
    const std::string trash = platform::homeTrashFolder().toStdString();
    QVERIFY(fs::exists(trash + "files/Docs.zip"));
    // The archive deleted "for good" is gone from the destination and is not in the trash.
    QVERIFY(!fs::exists(trash + "files/Docs 00001.zip"));
    QVERIFY(!fs::exists(d.path("Docs.zip")) && !fs::exists(d.path("Docs 00001.zip")));
    QVERIFY(!fs::exists(d.path("Docs")));
  }

  void theWarningIsAskedUntilTheUserTicksNePlus() {
    Destination d;
    d.dir().write("Dest/Docs/f.txt", "sauvegardé");
    d.dir().write("Docs/f.txt", "modifié");
    // The option names a source folder "Docs" whose f.txt differs from the backup, so a restore
    // shows up as a change of content.
    const TRestoreCommandOption option{"Docs", qs(d.dir() / "Docs"), d.dest()};
    WriteIniBool(QStringLiteral("CONFIG"), QStringLiteral("RESTORESAVE"), true);
    QString pickerKey;
    // The responder records which path key the picker used and confirms the folder it is handed
    // unchanged.
    setSelectFolderResponder([&](const SelectFolderRequest& request) -> std::optional<QString> {
      pickerKey = request.pathKey;
      return request.folderIn;
    });
    // The history window runs modally inside RunRestoreCommand, so the F12 on it must be scheduled
    // before each call.
    const auto chooseFirst = [] {
      test::whenModal<TFrm_HistoSauvegarde>(
          [](TFrm_HistoSauvegarde* form) { QTest::keyClick(form->Dbg_H, Qt::Key_F12); }, filled);
    };

    // Ticked and "Non": nothing restored, the warning switched off.
    chooseFirst();
    DlgSeam::answerNext(DlgSeam::tickNePlusThen(DlgSeam::clickNo()));
    backup::test::FakeHost host;
    int started = 0;
    // started counts the callback; 0 means no restore was started.
    RunRestoreCommand(nullptr, host, option, [&] { ++started; });
    QCOMPARE(started, 0);
    QCOMPARE(pickerKey, QStringLiteral("RESTORE"));
    QCOMPARE(DlgSeam::shown().last().text, restore::texts::warning());
    QCOMPARE(test::readFile(d.dir() / "Docs/f.txt"), std::string("modifié"));
    // The default passed is true, so only a stored false passes; ticking the box plus "Non" wrote
    // it.
    QVERIFY(!ReadIniBool(QStringLiteral("CONFIG"), QStringLiteral("RESTORESAVE"), true));

    // From then on no warning: the restore runs at once.
    DlgSeam::reset();
    chooseFirst();
    RunRestoreCommand(nullptr, host, option, [&] { ++started; });
    QCOMPARE(started, 1);
    QVERIFY(DlgSeam::shown().isEmpty());
    QCOMPARE(test::readFile(d.dir() / "Docs/f.txt"), std::string("sauvegardé"));
    QCOMPARE(host.timedInfos.size(), 1);
  }

  void anEmptyHistoryShowsTheBoxAndNoWindow() {
    Destination d;
    // "Autre" is the only entry and no "Docs" backup exists, so the history is empty.
    d.folder("Autre", 1);
    // The fallback answers the single box with Ok, so the call returns without blocking.
    DlgSeam::setFallback(DlgSeam::clickOk());
    RunHistoryCommand(nullptr, {"Docs", QString(), d.dest()});
    QCOMPARE(DlgSeam::shown().size(), 1);
    QCOMPARE(DlgSeam::shown().first().text, restore::texts::historyEmpty());
  }
};

BRELUNE_QTEST_MAIN(TestHistoSauvegardeFrm)
#include "test_histosauvegarde_frm.moc"
