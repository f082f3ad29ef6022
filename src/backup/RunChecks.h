// What is checked before a backup run starts and what a completed run leaves
// in the option list; shared by the window's run command and the command
// line, so both refuse and record alike.
#pragma once

#include "BackupOverlap.h"

#include "options/BackupOption.h"
#include "options/OptionTable.h"

#include <QDateTime>
#include <QString>

namespace brelune::backup {

// Why option cannot run now, "" when it can: a folder whose name is not
// valid UTF-8, a missing folder, a destination that cannot be written
// (GetDirState), or a folder that is one of the option's own backups.
// Nothing is written or renamed.
QString runRefusal(const TBackupOption& option);

// Collects the option's files as a run does: include and exclusion masks,
// sub-folders, the destination or the option's own backups left out.
// Returns false when the scan was cancelled.
bool collectOptionFiles(FileSelection& selection, const TBackupOption& option);

// The setting "CONFIG"/"VERIFYSAVE" (off unless set): every backup is read
// back before its end message.
bool VerifyAfterBackup();
void SetVerifyAfterBackup(bool verify);

// Records a completed run in the current option of options (Date, Dure) and
// writes the list. Raises std::runtime_error when the list cannot be
// written: the user must know that the file does not show this run.
void recordRunInList(TOptionTable& options, const QDateTime& end, qint64 durationMs);

}  // namespace brelune::backup
