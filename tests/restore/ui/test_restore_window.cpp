// F9 in the main window: a copy and a zip restore driven through the
// history, the picker and the warning; the abandon question answered "Non"
// then "Oui"; minimising during the restore; a damaged archive, after which
// the window is idle with the error shown; and the warning's menu item.
#include "Dlg.h"
#include "DialogResponders.h"
#include "DlgSeam.h"
#include "HistoSauvegarde_Frm.h"
#include "MainVaze_Frm.h"
#include "MainWindowKit.h"
#include "ProgramFiles.h"
#include "ProgressWatch.h"
#include "QTestMain.h"
#include "RestoreTexts.h"
#include "TempDir.h"

#include "common/IniSettings.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QTreeView>

#include <filesystem>
#include <memory>

using namespace brelune;

namespace {

using test::listFile;
using test::programDir;
using test::readFile;
using test::writeFile;

}  // namespace

class TestRestoreWindow : public QObject {
  Q_OBJECT

 private slots:
  // A fresh temporary tree is built for each test; the 40 backed-up files make the run long enough
  // to be stopped part way.
  void init() {
    m_dir = std::make_unique<test::TempDir>();
    m_source = QString::fromStdString(m_dir->mkdir("Source"));
    m_dest = QString::fromStdString(m_dir->mkdir("Dest"));
    // A copy backup of the folder, and the folder changed since.
    for (int i = 0; i < 40; ++i)
      m_dir->write("Dest/Docs/f" + std::to_string(i) + ".txt", "sauvegardé");
    m_dir->write("Dest/Docs/sous/README", "sauvegardé");
    m_dir->write("Source/f1.txt", "modifié");
    m_dir->write("Source/nouveau.txt", "gardé");
    // RESTORESAVE=0 switches the warning off, so F9 goes from the history straight to the restore.
    writeFile(programDir() + "Kova.Ini", "[CONFIG]\nRESTORESAVE=0\n");
    // One tab-separated option "Docs" under the header row, with CRLF line ends, pointing at the
    // source and destination folders just made.
    writeFile(listFile(), "Nom\tDir\tDest\tSousDos\tVersion\tExclus\tInclus\tType\tDate\tDure\r\n"
                          "Docs\t" + m_source.toUtf8() + "\t" + m_dest.toUtf8() +
                          "\t1\t0\t\t\t0\t\t\r\n");
    DlgSeam::reset();
    // Boxes with no queued answer, such as the final report, get Ok.
    DlgSeam::setFallback(DlgSeam::clickOk());
    // The picker confirms the folder it is handed (the option's folder).
    setSelectFolderResponder([](const SelectFolderRequest& request) -> std::optional<QString> {
      return request.folderIn;
    });
  }

  void cleanup() {
    // The window is destroyed before the program files and the temporary tree it may still use are
    // removed.
    m_window.reset();
    DlgSeam::reset();
    setSelectFolderResponder({});
    QFile::remove(listFile());
    QFile::remove(programDir() + "Kova.Ini");
    m_dir.reset();
  }

  void f9RestoresTheChosenCopyBackup() {
    open();
    chooseInHistory();
    // The history is modal and F9 returns only when the run has ended, so every check below sees
    // the finished state.
    pressF9();
    QVERIFY(m_historyShown);
    QVERIFY(!DlgSeam::shown().isEmpty());
    QCOMPARE(readFile(m_source + "f1.txt"), QByteArray("sauvegardé"));
    QCOMPARE(readFile(m_source + "sous/README"), QByteArray("sauvegardé"));
    // A file that exists only in the source is left as it is by the restore.
    QCOMPARE(readFile(m_source + "nouveau.txt"), QByteArray("gardé"));
    QCOMPARE(DlgSeam::shown().last().text, restore::texts::finished(m_source, 0));
    expectIdle();
  }

  void nonToTheAbandonQuestionResumesAndOuiStops() {
    open();
    chooseInHistory();
    stopAtProgress();
    DlgSeam::answerNext(DlgSeam::clickNo());
    pressF9();
    QVERIFY(m_sawProgress);
    // "Non" lets the run go on: the question is shown and then the normal report, and f39.txt
    // proves the last file was restored.
    QCOMPARE(DlgSeam::shown().size(), 2);
    QCOMPARE(DlgSeam::shown().first().text, restore::texts::abandonQuestion());
    QCOMPARE(DlgSeam::shown().last().text, restore::texts::finished(m_source, 0));
    QCOMPARE(readFile(m_source + "f39.txt"), QByteArray("sauvegardé"));

    DlgSeam::reset();
    DlgSeam::setFallback(DlgSeam::clickOk());
    // The source is emptied so that the count below holds only the files restored before "Oui"
    // stopped the run.
    QDir(m_source).removeRecursively();
    QDir().mkpath(m_source);
    chooseInHistory();
    stopAtProgress();
    DlgSeam::answerNext(DlgSeam::clickYes());
    pressF9();
    // The stopped text waits for "Ok" (the fallback pressed it).
    QVERIFY(!DlgSeam::shown().isEmpty());
    QCOMPARE(DlgSeam::shown().last().kind, DlgKind::dkInfo);
    QCOMPARE(DlgSeam::shown().last().text, restore::texts::stopped(m_source));
    const int restored = QDir(m_source).entryList(QDir::Files).size();
    // Between 0 and 40 files shows that the run stopped part way through the copy.
    QVERIFY(restored > 0 && restored < 40);
    expectIdle();
  }

  // Closing the window during a restore asks the abandon question: "Oui"
  // stops the restore and the window closes once it has ended.
  void closingDuringARestoreAsksTheAbandonQuestion() {
    open();
    chooseInHistory();
    bool closedDuringRun = true;
    watchProgress([&] {
      // close() is refused while the restore runs; returning true ends the polling after this
      // first try.
      closedDuringRun = !m_window->close();
      return true;
    });
    DlgSeam::answerNext(DlgSeam::clickYes());
    pressF9();
    QVERIFY(m_sawProgress);
    QVERIFY(closedDuringRun);
    QCOMPARE(DlgSeam::shown().first().text, restore::texts::abandonQuestion());
    QCOMPARE(DlgSeam::shown().last().text, restore::texts::stopped(m_source));
    // The window closes only once the stopped run has ended, so this waits for it.
    QTRY_VERIFY(!m_window->isVisible());
  }

  void theWindowIsMinimisedDuringTheRestoreWhenAsked() {
    // AUTOMINISOVE=1 under [BRELUNE] turns on minimising during the restore.
    writeFile(programDir() + "Kova.Ini", "[CONFIG]\nRESTORESAVE=0\n[BRELUNE]\nAUTOMINISOVE=1\n");
    open();
    chooseInHistory();
    bool minimised = false;
    // The assignment inside the return keeps the polling going until the window is seen minimised.
    watchProgress([&] { return minimised = m_window->isMinimized(); });
    pressF9();
    QVERIFY(minimised);
    QVERIFY(!m_window->isMinimized());
    expectIdle();
  }

  void aDamagedArchiveIsShownAndTheWindowIsIdle() {
    // With the copy backup removed, the truncated archive is the only backup the history offers.
    QDir(m_dest + "Docs").removeRecursively();
    writeFile(m_dest + "Docs.zip", "PK\x03\x04 tronqué");
    open();
    chooseInHistory();
    pressF9();
    QVERIFY(m_historyShown);
    QVERIFY(!DlgSeam::shown().isEmpty());
    // Only the trimmed text before the detail is compared, since the error detail is not known in
    // advance.
    QVERIFY(DlgSeam::shown().last().text.startsWith(restore::texts::failed(QString()).trimmed()));
    QCOMPARE(readFile(m_source + "f1.txt"), QByteArray("modifié"));
    expectIdle();
  }

  void theWarningItemWritesTheSetting() {
    open();
    m_window->Dxb_DerConf->setChecked(true);
    m_window->Dxb_DerConfClick();
    // The default argument is the opposite of the expected value, so each check proves what was
    // written.
    QVERIFY(ReadIniBool("CONFIG", "RESTORESAVE", false));
    m_window->Dxb_DerConf->setChecked(false);
    m_window->Dxb_DerConfClick();
    QVERIFY(!ReadIniBool("CONFIG", "RESTORESAVE", true));
  }

 private:
  void open() { test::openMainWindow(m_window); }

  void pressF9() {
    // The key goes to Dbg_S, so that view gets focus first.
    m_window->Dbg_S->setFocus();
    QTest::keyClick(m_window->Dbg_S, Qt::Key_F9);
  }

  // F12 on the first backup once the history is filled.
  void chooseInHistory() {
    m_historyShown = false;
    // Owned by the window, so the timer goes with it if the history never shows.
    auto* poll = new QTimer(m_window.get());
    connect(poll, &QTimer::timeout, poll, [this, poll] {
      auto* form = qobject_cast<TFrm_HistoSauvegarde*>(QApplication::activeModalWidget());
      if (!form || form->Dbg_H->model()->rowCount() == 0) return;
      m_historyShown = true;
      // Deletion is scheduled before the key click, so only one F12 is sent.
      poll->deleteLater();
      QTest::keyClick(form->Dbg_H, Qt::Key_F12);
    });
    poll->start(10);
  }
  void watchProgress(std::function<bool()> check) {
    test::watchProgressBox(m_window.get(), m_sawProgress, std::move(check));
  }

  void stopAtProgress() { test::stopAtProgressBox(m_window.get(), m_sawProgress); }

  void expectIdle() {
    QVERIFY(m_window->isEnabled());
    QVERIFY(!m_window->Busy);
    QVERIFY(!m_window->ScanRunning);
    QVERIFY(!Dlg_Running);
    // After the run, HideOnMinimize and the timer panel are back to their idle state.
    QVERIFY(m_window->HideOnMinimize);
    QVERIFY(!m_window->Pan_Tempo->isVisibleTo(m_window.get()));
  }

  std::unique_ptr<test::TempDir> m_dir;
  QString m_source, m_dest;
  std::unique_ptr<TFrm_MainVaze> m_window;
  bool m_sawProgress = false;
  bool m_historyShown = false;
};

BRELUNE_QTEST_MAIN(TestRestoreWindow)
#include "test_restore_window.moc"
