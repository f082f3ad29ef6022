// One run of a backup option: the option's fields the engine reads and the
// files the selection collected.
#pragma once

#include "NameList.h"

#include <QString>

#include <string>
#include <vector>

namespace brelune::backup {

struct BackupJob {
  QString Nom;   // the option's name, as stored
  QString Dir;   // folder backed up
  QString Dest;  // destination folder
  // Full paths collected by the selection, as bytes; each starts with
  // AddBackslash(Dir).
  const NameList* files = nullptr;
  // Folders of the scan that could not be listed: their files count as not
  // backed up.
  int unlistableFolders = 0;
  // Read the finished backup back before the end message (the setting
  // "CONFIG"/"VERIFYSAVE").
  bool verifyAfter = false;
};

// How a run ended: completed (recorded, end message shown), abandoned by the
// user (the partial backup cleaned up, nothing recorded) or failed (a write
// at the destination failed: the previous backup put back, nothing
// recorded, the error shown).
struct BackupOutcome {
  bool abandoned = false;
  bool failed = false;
  QString error;        // what failed, when failed
  QString target;       // the folder or archive written
  int notBackedUp = 0;  // files that could not be read, folders that could not be listed
  int damaged = -1;     // files found damaged when read back; -1: not verified
};

// What writing the files gave.
struct WriteResult {
  int notBackedUp = 0;  // source files that could not be read
  int stored = 0;       // files now in the backup from this run's list
  QString failure;      // a write at the destination failed: what happened
};

}  // namespace brelune::backup
