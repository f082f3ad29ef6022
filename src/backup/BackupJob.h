// One run of a backup option: the option's fields the engine reads and the
// files the selection collected.
#pragma once

#include <QString>

#include <string>
#include <vector>

namespace brelune::backup {

struct BackupJob {
  QString Nom;   // the option's name, as stored
  QString Dir;   // folder backed up
  QString Dest;  // destination folder
  // Full paths collected by the selection; each starts with AddBackslash(Dir).
  const std::vector<std::string>* files = nullptr;
};

// How a run ended: completed (recorded, end message shown) or abandoned by
// the user (the partial backup cleaned up, nothing recorded).
struct BackupOutcome {
  bool abandoned = false;
  QString target;       // the folder or archive written
  int notBackedUp = 0;  // files that could not be copied or packed
};

}  // namespace brelune::backup
