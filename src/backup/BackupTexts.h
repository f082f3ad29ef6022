// The texts a backup run shows, in the interface language of the moment.
#pragma once

#include <QString>

namespace brelune::backup::texts {

// The run command's checks and messages.
QString sourceMissing();          // the folder to back up is gone
// An option's folder or destination whose name is not valid UTF-8.
QString folderNameUnreadable(const QString& folder);
QString destinationUnusable();    // the destination cannot be written
QString scanWait();               // wait box while the files are collected
QString scanCancelled();          // Esc held during the collection
QString nothingToBackUp();        // the masks selected no file
QString confirmRun(const QString& nom, const QString& dir);
QString listNotSaved(const QString& fileName);  // the option list could not be written

QString copyProgress();           // plain copy progress box
QString copyVersionedProgress();  // versioned copy progress box
QString zipProgress();            // plain zip progress box
QString zipVersionedProgress();   // versioned zip progress box
QString abandonQuestion();        // "Abandonner le travail en cours ?..."
QString abandonCleanUp();         // wait box while a partial backup is removed
QString backupDone();             // first line of the end message
// The end message: backupDone() and the target, plus the number of files
// that could not be backed up when there are any.
QString endMessage(const QString& target, int notBackedUp);
// A run that failed: the error box's text around what happened.
QString backupFailed(const QString& what);
QString writeFailed(const QString& detail);   // a write at the destination failed
QString nothingStored();                      // files were selected, none could be stored
QString syncFailed();                         // the disk did not confirm the data
QString renameFailed(const QString& target);  // the finished backup could not take its name
// The folder to back up is one of the option's own backups, or inside one.
QString folderInsideBackup(const QString& dir);
// The wizard's and F2's warning on a destination inside the folder or the
// folder itself.
QString destinationInsideFolder();
QString noFreeVersion();          // every version number of an option is taken
QString counterFileUnreadable(const QString& fileName);
QString counterFileUnwritable(const QString& fileName);

}  // namespace brelune::backup::texts
