// The texts a backup run shows, in the interface language of the moment.
#pragma once

#include <QString>

namespace brelune::backup::texts {

// The run command's checks and messages.
QString sourceMissing();          // the folder to back up is gone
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
QString noFreeVersion();          // every version number of an option is taken
QString counterFileUnreadable(const QString& fileName);
QString counterFileUnwritable(const QString& fileName);

}  // namespace brelune::backup::texts
