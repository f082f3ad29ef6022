/*
 * Turns an option's zip and version flags into one of four kinds, and runs each kind by building a
 * fresh CopyEngine or ZipEngine for that single call.
 */
#include "BackupKind.h"

#include "CopyEngine.h"
#include "ZipEngine.h"

namespace brelune::backup {

BackupKind backupKindOf(bool zip, bool versioned) {
  if (zip) return versioned ? BackupKind::VersionedZip : BackupKind::PlainZip;
  return versioned ? BackupKind::VersionedCopy : BackupKind::PlainCopy;
}

BackupOutcome runBackup(BackupKind kind, BackupHost& host, VersionCounters& counters,
                        const BackupJob& job) {
  switch (kind) {
    case BackupKind::PlainCopy: return CopyEngine(host, counters).CopyBackup(job);
    case BackupKind::VersionedCopy: return CopyEngine(host, counters).CopyBackupVersioned(job);
    case BackupKind::PlainZip: return ZipEngine(host, counters).ZipBackup(job);
    case BackupKind::VersionedZip: return ZipEngine(host, counters).ZipBackupVersioned(job);
  }
  // Reached only for a value outside the four enumerators: the result is a default outcome,
  // neither abandoned nor failed, with no target.
  return {};
}

}  // namespace brelune::backup
