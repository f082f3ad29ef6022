// Running processes by executable name; only the current user's are seen,
// and only those can be ended.
#pragma once

#include <QString>
#include <QStringList>

namespace brelune {

// The executable file names of the user's processes, in pid order.
QStringList GetProcessNames();
// The pid of the process named ExeName: the first process matches ignoring
// case, later ones only on exact equality (the last such wins); 0 when none.
qint64 FindProcessId(const QString& ExeName);
// Ends the user's process named ExeName (ignoring case). False when no such
// process runs or it could not be ended.
bool KillProcessByName(const QString& ExeName);

}  // namespace brelune
