// The desktop shortcut, processes by name, held keys and event pauses.
#include "common/FileOperations.h"
#include "common/Folders.h"
#include "common/InputTools.h"
#include "common/PathTools.h"
#include "common/ProcessTools.h"
#include "common/ShellLinker.h"
#include "platform/KeyState.h"
#include "platform/ProcessList.h"

#include "CommonFixture.h"
#include "PrivilegeDrop.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <unistd.h>

namespace brelune::test {
namespace {

using ShellAndProcess = CommonTest;

// With no desktop folder, CreateShortcuts fails without creating one. The common desktop is
// refused here because CommonDesktopDir is empty. The entry written holds Name, Comment, Exec,
// Path (the program folder without its trailing "/") and Terminal lines, and the file is marked
// executable.
TEST_F(ShellAndProcess, ShortcutIsADesktopEntry) {
  EXPECT_FALSE(CreateShortcuts("Brelune", ProgramDir + "brelune", "d", false, false));
  EXPECT_FALSE(exists(DesktopDir));
  EXPECT_FALSE(CreateShortcuts("Brelune", ProgramDir + "brelune", "d", false, true));  // no common desktop

  ASSERT_TRUE(CreateFolder(DesktopDir));
  const QString link = DesktopDir + "Brelune.desktop";
  ASSERT_TRUE(CreateShortcuts("Brelune", ProgramDir + "brelune",
                              "Brelune : Outil de sauvegarde de dossiers", true, false));
  const std::string text = contentOf(link);
  EXPECT_NE(text.find("Name=Brelune\n"), std::string::npos);
  EXPECT_NE(text.find("Comment=Brelune : Outil de sauvegarde de dossiers\n"), std::string::npos);
  EXPECT_NE(text.find("Exec=" + s(ProgramDir) + "brelune\n"), std::string::npos);
  EXPECT_NE(text.find("Path=" + s(RemoveBackslash(ProgramDir)) + "\n"), std::string::npos);
  EXPECT_NE(text.find("Terminal=false\n"), std::string::npos);
  EXPECT_TRUE(QFileInfo(link).isExecutable());

  // A second call sends the older shortcut to the trash first.
  const qsizetype trashedBefore = trashedNames().filter("Brelune").size();
  // The earlier Brelune.desktop is moved to the trash, so the trash holds one more such name.
  ASSERT_TRUE(CreateShortcuts("Brelune", ProgramDir + "brelune", "d", true, false));
  EXPECT_EQ(trashedNames().filter("Brelune").size(), trashedBefore + 1);
  EXPECT_EQ(ShortcutFileName("Brelune"), "Brelune.desktop");
  // A shell link cannot be made in a folder that does not exist.
  EXPECT_FALSE(CreateShellLink("x", path("no/such/folder/"), "/bin/true", "", ""));
}

// The pid found is checked against the user's process list rather than against getpid, because a
// parallel run may be the match returned. An unknown name gives 0, and killing it returns false.
TEST_F(ShellAndProcess, FindsThisProcessByName) {
  EXPECT_TRUE(GetProcessNames().contains("test_common"));
  // Tests run in parallel: another test_common may be the last match.
  const qint64 found = FindProcessId("test_common");
  bool named = false;
  for (const platform::ProcessEntry& process : platform::userProcesses())
    named = named || (process.pid == found && process.exeName == "test_common");
  EXPECT_TRUE(named);
  EXPECT_EQ(FindProcessId("no-such-program"), 0);
  EXPECT_FALSE(KillProcessByName("no-such-program"));
}

// A copy of `sleep` under a name of its own, in a folder every user can read,
// so that the test ends only the processes it started.
class SleeperCopy {
 public:
  // The folder is made readable and executable by group and others so that another user can run
  // the copy. The pid in the name keeps copies from parallel runs apart.
  SleeperCopy() {
    m_dir.setAutoRemove(true);
    QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                            QFileDevice::ExeOther | QFileDevice::ReadGroup |
                                            QFileDevice::ExeGroup);
    m_name = QStringLiteral("brelune-sleeper-%1").arg(::getpid());
    QFile::copy(QStandardPaths::findExecutable("sleep"), program());
  }
  QString program() const { return m_dir.path() + u'/' + m_name; }
  const QString& name() const { return m_name; }

 private:
  // The temporary folder and the copy in it are removed when the SleeperCopy is destroyed.
  QTemporaryDir m_dir{QStringLiteral("/tmp/brelune-sleeper-XXXXXX")};
  QString m_name;
};

// The name is given in upper case and still matches. The sleeper, ended by a signal, reports
// CrashExit.
TEST_F(ShellAndProcess, KillProcessByNameIgnoresCase) {
  SleeperCopy sleeper;
  QProcess child;
  child.start(sleeper.program(), {"30"});
  ASSERT_TRUE(child.waitForStarted());
  EXPECT_TRUE(KillProcessByName(sleeper.name().toUpper()));
  ASSERT_TRUE(child.waitForFinished(5000));
  EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
}

// Only this user's processes are ended: the same program run by another
// user is left alone.
TEST_F(ShellAndProcess, Mend7_KillProcessByNameSparesOtherUsers) {
  // The copy is started as another user through setpriv, with a 200 ms wait so that it is running.
  // It must stay out of this user's process names, KillProcessByName must return false, and it
  // must still be alive 300 ms later before the test kills it.
  if (!canRunAsNobody()) GTEST_SKIP() << "starting a process of another user needs root and setpriv";
  SleeperCopy sleeper;
  QProcess other;
  other.start("setpriv", asNobody(sleeper.program(), {"30"}));
  ASSERT_TRUE(other.waitForStarted());
  QThread::msleep(200);
  EXPECT_FALSE(GetProcessNames().contains(sleeper.name()));
  EXPECT_FALSE(KillProcessByName(sleeper.name()));
  EXPECT_FALSE(other.waitForFinished(300)) << "another user's process was ended";
  other.kill();
  other.waitForFinished(5000);
}

// IsKeyDown reads the key state set through platform::setKeyDown, and releaseAllKeys clears it.
// PauseWithMessages returns at once for zero or negative times (both calls together take under 40
// ms) and otherwise waits at least the given number of milliseconds.
TEST_F(ShellAndProcess, HeldKeysAndPauses) {
  constexpr int kEscape = 0x01000000;  // Qt::Key_Escape
  EXPECT_FALSE(IsKeyDown(kEscape));
  platform::setKeyDown(kEscape, true);
  EXPECT_TRUE(IsKeyDown(kEscape));
  platform::releaseAllKeys();
  EXPECT_FALSE(IsKeyDown(kEscape));

  QElapsedTimer timer;
  timer.start();
  PauseWithMessages(0);
  PauseWithMessages(-5);
  EXPECT_LT(timer.elapsed(), 40);
  timer.restart();
  PauseWithMessages(120);
  EXPECT_GE(timer.elapsed(), 120);
}

}  // namespace
}  // namespace brelune::test
