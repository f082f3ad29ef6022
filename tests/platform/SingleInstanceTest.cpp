// The single-instance arbiter across processes: the other copies are the
// helper program (SingleInstanceHelper.cpp), this process plays a copy too
// where it needs to watch the channel.
#include "platform/SingleInstance.h"

#include "TempDir.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <memory>

namespace brelune::platform {
namespace {

// Safety limit for a helper that hangs; no result depends on it.
constexpr int kHangMs = 30000;

class SingleInstanceTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!QCoreApplication::instance()) s_app = std::make_unique<QCoreApplication>(s_argc, s_argv);
  }
  // Before static destruction: Qt's own globals are gone by then.
  static void TearDownTestSuite() { s_app.reset(); }

  QString folder(const char* name) const { return QString::fromStdString(m_dir.mkdir(name)); }

  // Starts the helper in a mode on a data folder.
  static std::unique_ptr<QProcess> start(const char* mode, const QString& dataFolder) {
    auto process = std::make_unique<QProcess>();
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(QStringLiteral(SINGLE_INSTANCE_HELPER),
                   {QString::fromLatin1(mode), dataFolder});
    EXPECT_TRUE(process->waitForStarted(kHangMs));
    return process;
  }
  static QByteArray nextLine(QProcess& process) {
    while (!process.canReadLine() && process.state() == QProcess::Running)
      if (!process.waitForReadyRead(kHangMs)) break;
    return process.readLine().trimmed();
  }
  // Runs the helper to its end; returns its one line.
  static QByteArray run(const char* mode, const QString& dataFolder) {
    const auto process = start(mode, dataFolder);
    EXPECT_TRUE(process->waitForFinished(kHangMs));
    EXPECT_EQ(process->exitCode(), 0);
    return process->readAllStandardOutput().trimmed();
  }
  static void finish(QProcess& process) {
    process.kill();
    process.waitForFinished(kHangMs);
  }

  test::TempDir m_dir;

 private:
  static inline int s_argc = 1;
  static inline char s_name[] = "test_platform";
  static inline char* s_argv[] = {s_name, nullptr};
  static inline std::unique_ptr<QCoreApplication> s_app;
};

// A holder inside a long job (no events processed) is not taken for a dead
// copy: later copies leave their request in its channel and end; it comes
// forward once it is free again.
TEST_F(SingleInstanceTest, BusyHolderIsAskedAndNeverReplaced) {
  const QString datas = folder("Datas");
  const auto holder = start("hold", datas);
  ASSERT_EQ(nextLine(*holder), "first");
  const QString socketFile = SingleInstance(datas).serverName();
  EXPECT_TRUE(socketFile.startsWith(qEnvironmentVariable("XDG_RUNTIME_DIR")));
  for (int copy = 0; copy < 2; ++copy) EXPECT_EQ(run("claim", datas), "asked");
  EXPECT_TRUE(QFile::exists(socketFile));
  EXPECT_EQ(run("lock", datas), "held");

  holder->write("free\n");
  EXPECT_EQ(nextLine(*holder), "activated");
  EXPECT_TRUE(holder->waitForFinished(kHangMs));
  EXPECT_EQ(holder->exitCode(), 0);
  EXPECT_FALSE(QFile::exists(socketFile));
  EXPECT_EQ(run("claim", datas), "first");
}

// kill -9 leaves the socket file; the lock went with the process, and the
// next copy takes over, removes the stale file and serves a fresh channel.
TEST_F(SingleInstanceTest, LockDiesWithAKilledHolder) {
  const QString datas = folder("Datas");
  const auto holder = start("hold", datas);
  ASSERT_EQ(nextLine(*holder), "first");
  finish(*holder);
  SingleInstance next(datas);
  ASSERT_TRUE(QFile::exists(next.serverName()));
  int activations = 0;
  QObject::connect(&next, &SingleInstance::activationRequested, [&] { ++activations; });
  ASSERT_EQ(next.claim(), SingleInstance::Claim::First);
  EXPECT_EQ(run("claim", datas), "asked");
  const QDeadlineTimer hang(kHangMs);
  while (activations == 0 && !hang.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  EXPECT_EQ(activations, 1);
}

// A command-line run takes the lock without a channel: a window started
// meanwhile learns that the data is in use by a run and ends; a second run
// learns that the lock is held. Two holders in one process exclude each
// other too. A program started by the holder (a help viewer) does not
// inherit the lock: it is free as soon as the holder lets go.
TEST_F(SingleInstanceTest, CommandLineRunHoldsTheLockWithoutAChannel) {
  const QString datas = folder("Datas");
  std::unique_ptr<QProcess> startedByHolder;
  {
    SingleInstance commandRun(datas);
    ASSERT_TRUE(commandRun.tryLock());
    EXPECT_TRUE(commandRun.holdsLock());
    EXPECT_EQ(run("claim", datas), "held");
    EXPECT_EQ(run("lock", datas), "held");
    SingleInstance sameProcess(datas);
    EXPECT_FALSE(sameProcess.tryLock());
    EXPECT_FALSE(sameProcess.holdsLock());
    startedByHolder = start("hold", folder("Autres"));
    ASSERT_EQ(nextLine(*startedByHolder), "first");
  }
  EXPECT_EQ(run("lock", datas), "locked");
  finish(*startedByHolder);
}

// The data folder decides who meets: another folder runs beside, the same
// folder under another spelling meets the holder.
TEST_F(SingleInstanceTest, CopiesMeetByDataFolder) {
  const QString datas = folder("Datas");
  const auto holder = start("hold", datas);
  ASSERT_EQ(nextLine(*holder), "first");
  EXPECT_EQ(run("claim", folder("Autres")), "first");
  ASSERT_TRUE(QFile::link(datas, QString::fromStdString(m_dir / "Lien")));
  for (const QString& spelling : {QString::fromStdString(m_dir / "Lien/"), datas + "../Datas"})
    EXPECT_EQ(run("claim", spelling), "asked") << spelling.toStdString();
  finish(*holder);
}

// A data folder that cannot hold the lock file is reported, not run beside.
TEST_F(SingleInstanceTest, UnusableDataFolderIsReported) {
  const QString underAFile = QString::fromStdString(m_dir.write("fichier", "x")) + "/Datas/";
  SingleInstance instance(underAFile);
  EXPECT_EQ(instance.claim(), SingleInstance::Claim::NoLockFile);
  EXPECT_FALSE(instance.tryLock());
}

}  // namespace
}  // namespace brelune::platform
