// What a backup run needs from the window around it: what every run needs
// (RunHost) and recording a successful run. The main window implements it
// with the real dialogs; tests script it, so every path of a run is driven
// without a window.
#pragma once

#include "RunHost.h"

#include <QDateTime>

namespace brelune::backup {

class BackupHost : public RunHost {
 public:
  // Records a successful run in the option (Date, Dure) and writes the
  // option list. A failing write is raised, not swallowed.
  virtual void recordRun(const QDateTime& end, qint64 durationMs) = 0;
};

}  // namespace brelune::backup
