#include "PrivilegeDrop.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <unistd.h>

#include <cstdio>

namespace brelune::test {

bool canRunAsNobody() {
  return ::geteuid() == 0 && !QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty();
}

QStringList asNobody(const QString& program, const QStringList& arguments) {
  return QStringList{QStringLiteral("--reuid=%1").arg(kNobodyId),
                     QStringLiteral("--regid=%1").arg(kNobodyId), QStringLiteral("--clear-groups"),
                     QStringLiteral("--"), program} +
         arguments;
}

int rerunTestAsNobody(const QString& testName) {
  const QString self = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("BRELUNE_TEST_AS_NOBODY"), QStringLiteral("1"));
  // The child makes its own sandbox; ours is private to root.
  for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME",
                           "XDG_STATE_HOME", "XDG_RUNTIME_DIR", "BRELUNE_PROGRAM_DIR", "TMPDIR"})
    environment.remove(QLatin1String(name));
  child.setProcessEnvironment(environment);
  child.setWorkingDirectory(QStringLiteral("/"));
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QStringLiteral("setpriv"),
              asNobody(self, {QStringLiteral("--gtest_filter=") + testName}));
  if (!child.waitForFinished(60000)) return -1;
  std::fputs(child.readAll().constData(), stderr);
  return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
}

bool isNobodyChild() { return qEnvironmentVariableIsSet("BRELUNE_TEST_AS_NOBODY"); }

}  // namespace brelune::test
