// The four kinds of backup an option can ask for, and a run of any of them
// with its engine.
#pragma once

#include "BackupHost.h"
#include "BackupJob.h"
#include "VersionCounters.h"

namespace brelune::backup {

enum class BackupKind { PlainCopy, VersionedCopy, PlainZip, VersionedZip };

// An option's kind from its Type (zip or not) and Version fields.
BackupKind backupKindOf(bool zip, bool versioned);

// Runs job as a backup of kind, with the progress, messages and recording
// that host gives.
BackupOutcome runBackup(BackupKind kind, BackupHost& host, VersionCounters& counters,
                        const BackupJob& job);

}  // namespace brelune::backup
