// Proof that a backup can be given back: every entry of an archive read
// back against its CRC-32, every file of a copy backup compared with its
// source file.
//
// A file is damaged when its CRC fails, when it cannot be read, or when its
// content differs from the source while the source is not newer than the
// backup's file; changed when the source is newer; new when it is in the
// source only; gone when it is in the backup only (plain copies keep the
// files deleted from the source). Names with the temporary prefix are left
// out.
#pragma once

#include "options/BackupOption.h"

#include <QString>

#include <string>
#include <vector>

namespace brelune::backup {

struct VerifiedFile {
  enum class State { Damaged, Changed, New, Gone };
  State state;
  std::string path;  // relative to the backup (or to the option's folder), as bytes
};

struct VerifyReport {
  QString backup;          // the folder or archive checked
  bool readable = true;    // false: the archive as a whole could not be read
  QString error;           // why, when not readable
  int checked = 0;         // entries or files read back
  std::vector<VerifiedFile> files;  // every file that is not as expected

  int count(VerifiedFile::State state) const;
};

// The newest (last modified) of the option nom's own backups in dest: its
// folders and archives under the names a run gives them, never another
// option's that shares the beginning of the name. "" when there is none.
QString newestOwnBackup(const QString& dest, const QString& nom);

// Whether a copy's check looks for the source files the backup lacks (a
// scan of the option's folder with its masks).
enum class NewFiles { Report, Ignore };

// Checks backup, one of option's backups (a folder ending in "/" is a copy,
// anything else an archive).
VerifyReport verifyBackup(const TBackupOption& option, const QString& backup,
                          NewFiles newFiles = NewFiles::Report);

}  // namespace brelune::backup
