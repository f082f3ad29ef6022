/*
 * Lets a test rerun itself in a child process of the same test binary, either as an unprivileged
 * user through setpriv or in a private mount namespace through unshare. Each check function tells
 * whether the needed tool and root rights are there. Each rerun function starts the binary with a
 * gtest filter for one test and an environment flag that the matching is...Child function reads,
 * so the child runs the test body instead of rerunning again. The child's merged output goes to
 * stderr, and its exit code, or -1, is returned.
 */
#include "PrivilegeDrop.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <unistd.h>

#include <cstdio>

namespace brelune::test {

// Only root can switch to another user, and setpriv must be found on PATH.
bool canRunAsNobody() {
  return ::geteuid() == 0 && !QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty();
}

namespace {

// Sets both real and effective user and group to kNobodyId and clears supplementary groups so
// root's groups do not carry over. "--" ends setpriv's own options.
QStringList nobodyOptions() {
  return {QStringLiteral("--reuid=%1").arg(kNobodyId), QStringLiteral("--regid=%1").arg(kNobodyId),
          QStringLiteral("--clear-groups"), QStringLiteral("--")};
}

}  // namespace

// Builds setpriv arguments that run any program and its arguments as that user; the caller starts
// setpriv with them.
QStringList asNobody(const QString& program, const QStringList& arguments) {
  return nobodyOptions() + QStringList{program} + arguments;
}

namespace {

// Reruns the test binary itself, found through /proc/self/exe, under the wrapper program and
// prefix arguments. The flag variable is set to 1 so the child knows it is the child.
int rerunTest(const QString& program, const QStringList& prefix, const QString& testName,
              const char* flag) {
  const QString self = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QLatin1String(flag), QStringLiteral("1"));
  // The child makes its own sandbox; ours is private to root.
  for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME",
                           "XDG_STATE_HOME", "XDG_RUNTIME_DIR", "BRELUNE_PROGRAM_DIR", "TMPDIR"})
    environment.remove(QLatin1String(name));
  child.setProcessEnvironment(environment);
  // The child starts in /, a folder any user can enter.
  child.setWorkingDirectory(QStringLiteral("/"));
  // Merging stdout and stderr lets a single readAll forward all of the child's output.
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(program, prefix + QStringList{self, QStringLiteral("--gtest_filter=") + testName});
  // The wait is limited to 60 s; a timeout returns -1.
  if (!child.waitForFinished(60000)) return -1;
  std::fputs(child.readAll().constData(), stderr);
  // A crashed child gives -1; a normal exit gives its exit code.
  return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
}

}  // namespace

int rerunTestAsNobody(const QString& testName) {
  return rerunTest(QStringLiteral("setpriv"), nobodyOptions(), testName, "BRELUNE_TEST_AS_NOBODY");
}

bool isNobodyChild() { return qEnvironmentVariableIsSet("BRELUNE_TEST_AS_NOBODY"); }

bool canUseMountNamespace() {
  if (::geteuid() != 0 || QStandardPaths::findExecutable(QStringLiteral("unshare")).isEmpty())
    return false;
  // Root and the unshare binary are not enough if creating a mount namespace is refused, so this
  // runs "unshare -m true" once and checks that it succeeds.
  return QProcess::execute(QStringLiteral("unshare"), {QStringLiteral("-m"), QStringLiteral("true")}) == 0;
}

int rerunTestInMountNamespace(const QString& testName) {
  // Private propagation keeps the child's mounts from reaching the parent's namespace.
  return rerunTest(QStringLiteral("unshare"), {QStringLiteral("-m"), QStringLiteral("--propagation"),
                                                QStringLiteral("private"), QStringLiteral("--")},
                   testName, "BRELUNE_TEST_IN_MOUNT_NAMESPACE");
}

bool isMountNamespaceChild() {
  return qEnvironmentVariableIsSet("BRELUNE_TEST_IN_MOUNT_NAMESPACE");
}

}  // namespace brelune::test
