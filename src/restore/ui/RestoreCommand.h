// The bodies of the main window's history and restore commands, between the
// window's guard (busy, disabled) and its return to idle.
#pragma once

#include "RunHost.h"

#include <QString>

#include <functional>

class QWidget;

namespace brelune {

struct TRestoreCommandOption {
  QString Nom;   // the option's name
  QString Dir;   // its folder: the default restore target
  QString Dest;  // its destination, where the backups are
};

// Collects the option's backups with Esc able to stop the scan; an empty
// list shows the "Historique vide..." box. Then shows the history for
// listing and deleting.
void RunHistoryCommand(QWidget* owner, const TRestoreCommandOption& option);

// The restore: history opened for a restore, the folder picker on the
// remembered "RESTORE" folder, the warning unless "RESTORESAVE" is off, then
// the copy or zip restore through host. beforeRun is called once everything
// is chosen, just before the restore writes anything.
void RunRestoreCommand(QWidget* owner, backup::RunHost& host, const TRestoreCommandOption& option,
                       const std::function<void()>& beforeRun);

}  // namespace brelune
