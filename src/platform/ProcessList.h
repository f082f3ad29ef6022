// The processes of the current user, read from /proc; and ending one of them.
#pragma once

#include <QList>
#include <QString>

namespace brelune::platform {

struct ProcessEntry {
  qint64 pid = 0;
  QString exeName;  // file name of the executable, without folder
};

// Every process owned by the current user (real uid), in ascending pid order.
QList<ProcessEntry> userProcesses();

// Ends the process at once (SIGKILL) when it belongs to the current user;
// false when it does not exist, belongs to someone else, or cannot be ended.
bool endUserProcess(qint64 pid);

}  // namespace brelune::platform
