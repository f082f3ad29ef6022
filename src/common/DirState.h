// Whether a folder may be used as a target: the write test and the rules on
// protected and root folders.
#pragma once

#include <QString>

namespace brelune {

struct TDirState {
  bool Writable = false;  // a test file could be written; not in the program folder
  bool Usable = false;    // writable, not in ProtectedDirs, not a drive root
  bool Checked = false;   // the folder existed and was not already known unusable
};

// Folders that failed the write test during this run, each followed by ",".
extern QString UnwritableDirs;

// Checks ExtractFolder(Folder). The write test uses a file name that cannot
// already exist there (GetDirState-<unique>.txt), removed at once.
TDirState GetDirState(const QString& Folder);

}  // namespace brelune
