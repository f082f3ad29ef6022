// The backups of an option found in its destination, and their deletion.
// The file system decides the kind: a folder is a copy backup, a file whose
// name ends in ".zip" (any case) an archive; anything else is not a backup.
// The option's name is a plain prefix, never a mask, so an option "Doc?"
// lists only names that begin with "Doc?"; like every option-name rule it
// ignores the case of A to Z. The prefix also catches the backups of another
// option whose name begins with this one and that writes to the same
// destination.
#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <vector>

namespace brelune::restore {

struct TBackupEntry {
  QString Complet;    // full path (a folder without its final "/")
  QString Nom;        // the name shown: the file name, or the folder's name
  QDateTime Date;     // last modification; invalid when it cannot be read
  bool isArchive = false;
};

// Scans dest (not its sub-folders) for the backups of an option named nom;
// stop, when given, is asked between entries and ends the scan early with
// what was found. The result is in the history's order: archives first,
// then copies, newest first inside each kind, unreadable dates last.
std::vector<TBackupEntry> CollectBackups(const QString& dest, const QString& nom,
                                         const std::function<bool()>& stop = {});

// Puts backups in the history's order (see CollectBackups).
void SortForHistory(std::vector<TBackupEntry>& backups);

// Deletes one backup on its exact path, to the trash or for good. False
// when it stayed.
bool DeleteBackup(const TBackupEntry& backup, bool toTrash);

// True when path names a zip archive by its extension (".zip", any case).
bool IsZipBackupName(const QString& path);

}  // namespace brelune::restore
