// The two copy backups: plain (into D + N, the previous backup kept as
// D + N + "X") and versioned (a new folder D + N + " " + k per run). Each
// collected file is copied to its exact path below the target, folders made
// as needed, with its mode and modification time; a file that cannot be copied
// is counted and the run goes on. A key in the progress box offers to
// abandon; an abandon removes the partial backup and never destroys one that
// existed before the run.
#pragma once

#include "BackupEngine.h"

namespace brelune::backup {

class CopyEngine : public BackupEngine {
 public:
  CopyEngine(BackupHost& host, VersionCounters& counters);

  BackupOutcome CopyBackup(const BackupJob& job);
  BackupOutcome CopyBackupVersioned(const BackupJob& job);

 private:
  // Copies every file below target with the progress box up. A source that
  // cannot be read is counted and the run goes on; a write that fails at
  // the destination ends it.
  WriteResult copyFiles(const BackupJob& job, const QString& target, const QString& progressText);
};

}  // namespace brelune::backup
