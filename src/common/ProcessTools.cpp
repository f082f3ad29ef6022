// Processes by name, over the platform's list of the user's processes.
#include "common/ProcessTools.h"

#include "platform/ProcessList.h"

namespace brelune {

QStringList GetProcessNames() {
  QStringList names;
  // The order of userProcesses is kept, so these names line up index by index with that list.
  for (const platform::ProcessEntry& process : platform::userProcesses()) names << process.exeName;
  return names;
}

qint64 FindProcessId(const QString& ExeName) {
  const QList<platform::ProcessEntry> processes = platform::userProcesses();
  qint64 found = 0;
  for (qsizetype i = 0; i < processes.size(); ++i) {
    const QString& name = processes[i].exeName;
    if (i == 0) {
      // Only the first entry is matched ignoring case, and a match there returns at once.
      if (name.compare(ExeName, Qt::CaseInsensitive) == 0) return processes[i].pid;
    } else if (name == ExeName) {
      // Later exact matches overwrite found, so the last one in the list is the one returned.
      found = processes[i].pid;
    }
  }
  return found;
}

bool KillProcessByName(const QString& ExeName) {
  const QStringList names = GetProcessNames();
  qsizetype listed = -1;
  for (qsizetype i = 0; listed < 0 && i < names.size(); ++i)
    if (names[i].compare(ExeName, Qt::CaseInsensitive) == 0) listed = i;
  if (listed < 0) return false;
  // The listed spelling is passed on, so the exact-match rule of FindProcessId finds that process
  // even when ExeName differs in case.
  const qint64 pid = FindProcessId(names[listed]);
  return pid != 0 && platform::endUserProcess(pid);
}

}  // namespace brelune
