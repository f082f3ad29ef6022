// The texts of the command line, in the interface language of the moment.
#pragma once

#include <QString>

namespace brelune::cli::texts {

QString usage();
QString unknownArgument(const QString& argument);
QString unexpectedArgument(const QString& argument);
QString needsOneName(const QString& option);
QString unknownOption(const QString& name);
QString lockHeld();
QString listUnreadable(const QString& fileName);
QString scanFoundNothing();
QString runAbandoned();
QString noBackup(const QString& name);
QString archiveUnreadable(const QString& archive, const QString& why);
// One line of --verify per file that is not as expected, and the summary.
QString damagedFile(const QString& path);
QString changedFile(const QString& path);
QString newFile(const QString& path);
QString goneFile(const QString& path);
QString verifySummary(const QString& backup, int checked, int damaged, int changed, int added,
                      int gone);
// The facts of a completed run, one "label: value" line each.
QString runFacts(const QString& target, qint64 files, qint64 bytes, int notBackedUp,
                 const QString& duration);
// The line a verified run adds to its facts.
QString damagedAfterRun(int damaged);
// One line of --list.
QString optionLine(const QString& name, const QString& kind, const QString& dir,
                   const QString& dest, const QString& lastRun);
QString kindName(bool zip, bool versioned);
QString neverRun();

}  // namespace brelune::cli::texts
