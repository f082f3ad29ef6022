// What the copy and zip backups share: the run around the writing of the
// files, so that a backup is never partial under a backup's name.
//
// A new backup (a versioned one, or a plain one whose previous backup was
// moved aside) is written under a temporary name in the destination and
// renamed to its name only once complete and on disk. When the previous
// plain backup cannot be moved aside it is updated in place: a folder file
// by file, each file through a temporary name; an archive through a
// temporary copy renamed over it. An abandon or a failure removes what the
// run wrote and gives the previous backup its name back; an in-place update
// leaves the folder as it is (every file old or new) and the archive
// untouched. Leftovers of a killed run of the same option are removed first.
#pragma once

#include "BackupHost.h"
#include "BackupJob.h"
#include "RunProgress.h"
#include "VersionCounters.h"

#include <QString>

#include <functional>

namespace brelune::backup {

// How an engine's backups exist on disk.
enum class TargetKind { Folder, Archive };

// Whether the files go into a fresh backup or update an existing one.
enum class WriteMode { Fresh, InPlace };

class BackupEngine {
 public:
  // Set when the user confirmed abandoning the running backup; each backup
  // starts with it cleared.
  bool AbortRequested = false;

 protected:
  // Writes the files into writeTo (a folder ending in "/", or an archive).
  // May raise what the zip component raises: the run then fails.
  using WriteFiles = std::function<WriteResult(const QString& writeTo, WriteMode mode)>;
  using VersionName = QString (*)(const QString& dest, const QString& nom, int k);

  BackupEngine(BackupHost& host, VersionCounters& counters, TargetKind kind);

  // A plain backup into target; the previous one is renamed to aside first.
  BackupOutcome runPlain(const BackupJob& job, const QString& target, const QString& aside,
                         const WriteFiles& write);
  // A versioned backup into versionName(Dest, Nom, k), k the option's next
  // number.
  BackupOutcome runVersioned(const BackupJob& job, VersionName versionName,
                             const WriteFiles& write);

  BackupHost& m_host;
  VersionCounters& m_counters;
  RunProgress m_progress;

 private:
  // What a run did to the destination, for its ending.
  struct Placement {
    QString target;      // the backup's name
    QString writeTo;     // where the files went
    QString aside;       // where the previous backup went ("" when it was not moved)
    WriteMode mode = WriteMode::Fresh;
  };

  BackupOutcome begin(const BackupJob& job);
  // Writes, then completes, abandons or fails the run.
  BackupOutcome write(const BackupJob& job, BackupOutcome outcome, const Placement& placement,
                      const WriteFiles& writeFiles);
  // The fresh backup takes its name and everything reaches the disk; the
  // failure text, or "" when done.
  QString makeDurable(const Placement& placement);
  // Removes what the run wrote and puts the previous backup back.
  void undo(const Placement& placement);
  void removeLeftovers(const BackupJob& job, const QString& target);

  TargetKind m_kind;
};

}  // namespace brelune::backup
