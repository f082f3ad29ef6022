// The texts of the history and restore commands, in the interface language of
// the moment.
#pragma once

#include <QString>

namespace brelune::restore::texts {

QString historyEmpty();      // no backup in the destination
QString pickerCaption();     // caption of the folder picker
QString warning();           // before a restore, can be switched off
QString listingWait();       // wait box while a copy backup is listed
QString progress(const QString& target);
QString abandonQuestion();   // both lines of the abandon question
QString stopped(const QString& target);
// The closing message of a completed restore, with the number of files that
// could not be restored when there are any.
QString finished(const QString& target, int notRestored);
// The target folder is the copy backup itself or lies inside it.
QString targetInsideBackup(const QString& target);
// A restore that could not run at all; reason says why.
QString failed(const QString& reason);

}  // namespace brelune::restore::texts
