// The run command in the main window: F5 on an option of each kind, the
// checks and their messages, the confirmation, an abandon, minimising during
// the run, and an error raised by a backup, after which the window is idle.
#include "BackupTexts.h"
#include "Dlg.h"
#include "DlgSeam.h"
#include "MainVaze_Frm.h"
#include "MainWindowKit.h"
#include "ProgramFiles.h"
#include "ProgressWatch.h"
#include "QTestMain.h"
#include "platform/FaultSeam.h"
#include "TempDir.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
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

// The second line of the option list, split at TAB.
QStringList optionFields() {
  const QList<QByteArray> lines = readFile(listFile()).split('\n');
  return lines.size() > 1 ? QString::fromUtf8(lines[1]).trimmed().split('\t') : QStringList();
}

}  // namespace

class TestBackupRunWindow : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    m_dir = std::make_unique<test::TempDir>();
    m_source = QString::fromStdString(m_dir->mkdir("Source"));
    m_dest = QString::fromStdString(m_dir->mkdir("Dest"));
    m_dir->write("Source/lettre.txt", "Bonjour");
    m_dir->write("Source/sous/note.md", "note");
    for (char c = 'a'; c <= 'j'; ++c) m_dir->write(std::string("Source/") + c + ".dat", "data");
    setConfirmation(false);
    DlgSeam::reset();
    DlgSeam::setFallback(DlgSeam::clickOk());
  }

  void cleanup() {
    m_window.reset();
    DlgSeam::reset();
    QFile::remove(listFile());
    QFile::remove(programDir() + "Kova.Ini");
    QFile::remove(programDir() + "Datas/SauvegardeIdx.txt");
    m_dir.reset();
  }

  void f5RunsEachKindAndRecordsDateAndDuration_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("target");
    QTest::newRow("copy") << 0 << 0 << "Docs/";
    QTest::newRow("versioned copy") << 0 << 1 << "Docs 00001/";
    QTest::newRow("zip") << 1 << 0 << "Docs.zip";
    QTest::newRow("versioned zip") << 1 << 1 << "Docs 00001.zip";
  }

  void f5RunsEachKindAndRecordsDateAndDuration() {
    QFETCH(int, type);
    QFETCH(int, version);
    QFETCH(QString, target);
    writeOption(type, version);
    open();
    pressF5();
    QVERIFY(QFileInfo::exists(m_dest + target));
    QCOMPARE(DlgSeam::shown().last().text,
             backup::texts::backupDone() + "\n" + m_dest + target);
    const QStringList fields = optionFields();
    QCOMPARE(fields.size(), 10);
    QVERIFY(QDateTime::fromString(fields[8], "dd/MM/yyyy HH:mm:ss").isValid() ||
            QDate::fromString(fields[8], "dd/MM/yyyy").isValid());
    QVERIFY(fields[9].startsWith("30/12/1899"));
    QVERIFY(m_window->Memd_S->currentOption().Date.has_value());
    expectIdle();
  }

  void checksStopTheRunWithTheirMessage() {
    writeOption(0, 0, "/nulle/part/", m_dest);
    open();
    pressF5();
    QCOMPARE(DlgSeam::shown().last().text, backup::texts::sourceMissing());
    writeOption(0, 0, m_source, m_dest + "absente/");
    open();
    pressF5();
    QCOMPARE(DlgSeam::shown().last().text, backup::texts::destinationUnusable());
    writeOption(0, 0, m_source, m_dest, "*.introuvable");
    open();
    pressF5();
    QCOMPARE(DlgSeam::shown().last().text, backup::texts::nothingToBackUp());
    QCOMPARE(QDir(m_dest).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    expectIdle();
  }

  void theConfirmationCanBeRefusedOrTurnedOff() {
    setConfirmation(true);
    writeOption(0, 0);
    open();
    DlgSeam::answerNext(DlgSeam::clickNo());
    pressF5();
    QCOMPARE(DlgSeam::shown().last().text,
             "Confirmez le lancement de la sauvegarde \" Docs \"\n" + m_source);
    QVERIFY(!QFileInfo::exists(m_dest + "Docs"));
    expectIdle();

    DlgSeam::answerNext(DlgSeam::tickNePlusThen(DlgSeam::clickYes()));
    pressF5();
    QVERIFY(QFileInfo::exists(m_dest + "Docs/lettre.txt"));
    QVERIFY(readFile(programDir() + "Kova.Ini").contains("LANCESAUVEGARDE=0"));
  }

  void anAbandonLeavesTheRecordedRunAsItWas() {
    writeOption(0, 0);
    open();
    pressF5();
    const QByteArray listAfterFirstRun = readFile(listFile());
    // A key in the progress box during the second run, then "Oui".
    stopAtProgress();
    DlgSeam::answerNext(DlgSeam::clickYes());
    pressF5();
    QVERIFY(m_sawProgress);
    QCOMPARE(readFile(listFile()), listAfterFirstRun);
    QVERIFY(QFileInfo::exists(m_dest + "Docs/lettre.txt"));
    QVERIFY(!QFileInfo::exists(m_dest + "DocsX"));
    expectIdle();
  }

  // A close request in the middle of a run asks the abandon question of the
  // progress box. "Non": the run goes on to its end and the window stays.
  // "Oui": the run is abandoned, its clean-up gives the previous backup back,
  // and only then does the window close.
  void closingDuringARunAsksTheAbandonQuestion_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("abandon");
    QTest::addColumn<QString>("target");
    QTest::newRow("copy, Non") << 0 << false << "Docs/lettre.txt";
    QTest::newRow("copy, Oui") << 0 << true << "Docs/lettre.txt";
    QTest::newRow("zip, Non") << 1 << false << "Docs.zip";
    QTest::newRow("zip, Oui") << 1 << true << "Docs.zip";
  }

  void closingDuringARunAsksTheAbandonQuestion() {
    QFETCH(int, type);
    QFETCH(bool, abandon);
    QFETCH(QString, target);
    writeOption(type, 0);
    open();
    pressF5();
    const QByteArray listAfterFirstRun = readFile(listFile());
    const QByteArray previousBackup = readFile(m_dest + target);
    m_dir->write("Source/lettre.txt", "Bonjour, deuxième version");

    bool closedDuringRun = true;
    watchProgress([&] {
      closedDuringRun = !m_window->close();
      return true;
    });
    DlgSeam::reset();
    DlgSeam::setFallback(DlgSeam::clickOk());
    DlgSeam::answerNext(abandon ? DlgSeam::clickYes() : DlgSeam::clickNo());
    pressF5();
    QVERIFY(m_sawProgress);
    QVERIFY(closedDuringRun);
    QVERIFY(!DlgSeam::shown().isEmpty());
    QCOMPARE(DlgSeam::shown().first().text, backup::texts::abandonQuestion());
    QCOMPARE(DlgSeam::shown().count(), abandon ? 1 : 2);  // then the end message
    if (abandon) {
      QCOMPARE(readFile(listFile()), listAfterFirstRun);
      QCOMPARE(readFile(m_dest + target), previousBackup);
      QCOMPARE(QDir(m_dest).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
               QStringList{type == 0 ? "Docs" : "Docs.zip"});
      QTRY_VERIFY(!m_window->isVisible());
    } else {
      QVERIFY(readFile(listFile()) != listAfterFirstRun);
      QVERIFY(readFile(m_dest + target) != previousBackup);
      QTest::qWait(20);
      QVERIFY(m_window->isVisible());
      expectIdle();
      // Idle again, the window closes at once.
      QVERIFY(m_window->close());
    }
  }

  // Before the progress box (the scan, the confirmation) there is nothing
  // to abandon: no backup starts, and the window closes.
  void closingBeforeTheBackupStartsEndsTheCommand() {
    setConfirmation(true);
    writeOption(0, 0);
    open();
    DlgSeam::answerNext([this](TFrm_Dlg& box) {
      QVERIFY(!m_window->close());
      DlgSeam::clickYes()(box);
    });
    pressF5();
    QVERIFY(!QFileInfo::exists(m_dest + "Docs"));
    QTRY_VERIFY(!m_window->isVisible());
  }

  void theWindowIsMinimisedDuringTheRunWhenAskedAndRestoredAfter() {
    writeOption(0, 0);
    writeFile(programDir() + "Kova.Ini", "[CONFIG]\nLANCESAUVEGARDE=0\n[BRELUNE]\nAUTOMINISOVE=1\n");
    open();
    QVERIFY(m_window->Dxb_AutoMini->isChecked());
    bool minimisedDuringRun = false;
    watchProgress([&] { return minimisedDuringRun = m_window->isMinimized(); });
    pressF5();
    QVERIFY(minimisedDuringRun);
    QVERIFY(!m_window->isMinimized());
    expectIdle();
  }

  void anErrorRaisedByABackupIsShownAndTheWindowIsIdleAgain() {
    writeOption(0, 1);
    // A counter file that exists but cannot be read stops the versioned run.
    QDir().mkpath(programDir() + "Datas/SauvegardeIdx.txt");
    open();
    QString shownError;
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        shownError = box->text();
        box->accept();
      }
    });
    closer.start(20);
    pressF5();
    QVERIFY(shownError.contains("SauvegardeIdx.txt"));
    QVERIFY(!QFileInfo::exists(m_dest + "Docs 00001"));
    QDir().rmdir(programDir() + "Datas/SauvegardeIdx.txt");
    expectIdle();
  }

  // With "Vérifier chaque sauvegarde après sa création" on, the end message
  // says what the read-back found: a byte flipped in the archive just before
  // it takes its name is reported as a damaged file.
  void aVerifiedRunSaysWhatTheReadBackFound() {
    writeFile(programDir() + "Kova.Ini", "[CONFIG]\nLANCESAUVEGARDE=0\nVERIFYSAVE=1\n");
    writeOption(1, 0);
    open();
    pressF5();
    QCOMPARE(DlgSeam::shown().last().text, backup::texts::backupDone() + "\n" + m_dest +
                                               "Docs.zip\n\nSauvegarde vérifiée");

    platform::setFaultHooks({[](const std::string& from, const std::string& to) {
                               if (from.find(".brelune-tmp-") != std::string::npos &&
                                   to.ends_with("/Docs.zip"))
                                 flipFirstDataByte(from, "lettre.txt");
                               return false;
                             },
                             {}});
    pressF5();
    platform::setFaultHooks({});
    QCOMPARE(DlgSeam::shown().last().text,
             backup::texts::backupDone() + "\n" + m_dest +
                 "Docs.zip\n\nAttention : 1 fichier(s) endommagé(s) dans la sauvegarde");
    expectIdle();
  }

 private:
  // Flips the first byte of the stored data of entry name, found after its
  // name in the local header (small files are stored, with no extra field).
  static void flipFirstDataByte(const std::string& archive, const QByteArray& name) {
    QFile file(QString::fromStdString(archive));
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    const qsizetype at = bytes.indexOf(name) + name.size();
    QVERIFY(at > name.size());
    bytes[at] = char(bytes[at] ^ 0x20);
    file.seek(0);
    file.write(bytes);
  }

  void setConfirmation(bool on) {
    writeFile(programDir() + "Kova.Ini", on ? "[CONFIG]\nLANCESAUVEGARDE=1\n" : "[CONFIG]\nLANCESAUVEGARDE=0\n");
  }

  void writeOption(int type, int version, const QString& dir = QString(),
                   const QString& dest = QString(), const QString& inclus = QString()) {
    writeFile(listFile(), "Nom\tDir\tDest\tSousDos\tVersion\tExclus\tInclus\tType\tDate\tDure\r\n"
                          "Docs\t" + (dir.isEmpty() ? m_source : dir).toUtf8() + "\t" +
                          (dest.isEmpty() ? m_dest : dest).toUtf8() + "\t1\t" +
                          QByteArray::number(version) + "\t\t" + inclus.toUtf8() + "\t" +
                          QByteArray::number(type) + "\t\t\r\n");
  }

  void open() { test::openMainWindow(m_window); }

  void pressF5() {
    m_window->Dbg_S->setFocus();
    QTest::keyClick(m_window->Dbg_S, Qt::Key_F5);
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
    QVERIFY(m_window->Nbt_Save2->isVisibleTo(m_window.get()));
    QVERIFY(!m_window->Pan_Tempo->isVisibleTo(m_window.get()));
  }

  std::unique_ptr<test::TempDir> m_dir;
  QString m_source, m_dest;
  std::unique_ptr<TFrm_MainVaze> m_window;
  bool m_sawProgress = false;
};

BRELUNE_QTEST_MAIN(TestBackupRunWindow)
#include "BackupRunWindowTest.moc"
