// The user's processes, and ending one only when it is ours (as root in CI
// the "other user" is a process started as nobody).
#include "platform/ProcessList.h"

#include "PrivilegeDrop.h"

#include <QCoreApplication>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <unistd.h>

namespace brelune::platform {
namespace {

bool listed(qint64 pid) {
  for (const ProcessEntry& process : userProcesses())
    if (process.pid == pid) return true;
  return false;
}

TEST(ProcessList, ListsThisProcessByExecutableName) {
  const QList<ProcessEntry> processes = userProcesses();
  bool found = false;
  for (qsizetype i = 0; i < processes.size(); ++i) {
    if (i > 0) {
      EXPECT_LT(processes[i - 1].pid, processes[i].pid);
    }
    if (processes[i].pid == ::getpid()) {
      found = true;
      EXPECT_EQ(processes[i].exeName, QStringLiteral("test_platform"));
    }
  }
  EXPECT_TRUE(found);
}

TEST(ProcessList, EndsOwnProcess) {
  QProcess child;
  child.start(QStringLiteral("sleep"), {QStringLiteral("30")});
  ASSERT_TRUE(child.waitForStarted());
  EXPECT_TRUE(listed(child.processId()));
  EXPECT_TRUE(endUserProcess(child.processId()));
  ASSERT_TRUE(child.waitForFinished(5000));
  EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
  EXPECT_FALSE(endUserProcess(0));
  EXPECT_FALSE(endUserProcess(-1));
}

// Only this user's processes are ever ended.
TEST(ProcessList, Mend7_NeverEndsAnotherUsersProcess) {
  if (!test::canRunAsNobody()) {
    if (::getuid() != 0) {
      EXPECT_FALSE(endUserProcess(1)) << "pid 1 belongs to root";
    }
    GTEST_SKIP() << "starting a process of another user needs root and setpriv";
  }
  QProcess other;
  other.start(QStringLiteral("setpriv"), test::asNobody(QStringLiteral("sleep"), {QStringLiteral("30")}));
  ASSERT_TRUE(other.waitForStarted());
  // setpriv replaces itself with sleep; give it the moment to drop the ids.
  for (int i = 0; i < 50 && listed(other.processId()); ++i) QThread::msleep(20);
  EXPECT_FALSE(listed(other.processId()));
  EXPECT_FALSE(endUserProcess(other.processId()));
  EXPECT_FALSE(other.waitForFinished(300)) << "the other user's process was ended";
  other.kill();
  other.waitForFinished(5000);
}

}  // namespace
}  // namespace brelune::platform
