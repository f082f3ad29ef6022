// Processes from /proc. The owner is the uid of /proc/<pid> (the process's
// effective uid); a process is only listed, and only ended, when that is our
// real uid.
#include "platform/ProcessList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brelune::platform {
namespace {

bool ownedByUs(qint64 pid) {
  struct stat procStat {};
  const QByteArray folder = "/proc/" + QByteArray::number(pid);
  return ::stat(folder.constData(), &procStat) == 0 && procStat.st_uid == ::getuid();
}

// The executable's file name: the target of /proc/<pid>/exe, else the
// kernel's command name (at most 15 characters) for processes whose link
// cannot be read.
QString executableName(qint64 pid) {
  const QString folder = QStringLiteral("/proc/") + QString::number(pid);
  QString target = QFile::symLinkTarget(folder + QStringLiteral("/exe"));
  if (!target.isEmpty()) {
    const QString deleted = QStringLiteral(" (deleted)");
    if (target.endsWith(deleted)) target.chop(deleted.size());
    return QFileInfo(target).fileName();
  }
  QFile comm(folder + QStringLiteral("/comm"));
  if (!comm.open(QIODevice::ReadOnly)) return QString();
  return QString::fromLocal8Bit(comm.readAll().trimmed());
}

}  // namespace

QList<ProcessEntry> userProcesses() {
  QList<qint64> pids;
  const QStringList names = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  for (const QString& name : names) {
    bool numeric = false;
    const qint64 pid = name.toLongLong(&numeric);
    if (numeric) pids.append(pid);
  }
  std::sort(pids.begin(), pids.end());
  QList<ProcessEntry> processes;
  for (const qint64 pid : pids) {
    if (!ownedByUs(pid)) continue;
    const QString exeName = executableName(pid);
    if (!exeName.isEmpty()) processes.append({pid, exeName});
  }
  return processes;
}

bool endUserProcess(qint64 pid) {
  if (pid <= 0 || !ownedByUs(pid)) return false;
  return ::kill(static_cast<pid_t>(pid), SIGKILL) == 0;
}

}  // namespace brelune::platform
