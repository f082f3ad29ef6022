// Where an option's folder and its destination meet. A folder that is one of
// its own backups (or lies inside one) is refused before anything is
// renamed; a destination inside the folder is left out of the scan, and a
// destination that is the folder itself has the option's own backup names
// left out, so a backup never holds earlier backups.
#pragma once

#include "FileSelection.h"

#include <QString>

namespace brelune::backup {

enum class FolderOverlap {
  None,
  FolderInsideBackup,       // the folder is N, N + "X", "N 0000k" ... or lies inside one
  DestinationInsideFolder,  // the destination lies strictly inside the folder
  DestinationIsFolder,      // both are the same folder
};

// Compares the folders as the file system resolves them (links followed),
// so another spelling of the same place is caught.
FolderOverlap folderOverlap(const QString& dir, const QString& dest, const QString& nom);

// Makes the selection leave out what the overlap asks for: the destination
// folder, or the option's own backup names at the top of the folder.
void skipOwnBackups(FileSelection& selection, const QString& dir, const QString& dest,
                    const QString& nom, FolderOverlap overlap);

}  // namespace brelune::backup
