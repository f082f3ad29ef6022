// What the copy and zip backups share: the run around the writing of the
// files. A plain backup moves the previous one aside first and, when the run
// is abandoned, removes the partial backup and gives the previous one its
// name back; a versioned backup takes the next number of the option's
// counter and, when abandoned, removes what it wrote. Either way a completed
// run is recorded and reported.
#pragma once

#include "BackupHost.h"
#include "BackupJob.h"
#include "RunProgress.h"
#include "VersionCounters.h"

#include <QString>

#include <functional>

namespace brelune::backup {

// How an engine's backups exist on disk: folders for copies, files for
// archives.
struct BackupTargetKind {
  bool (*exists)(const QString& path);
  bool (*remove)(const QString& path);
  // The name a rename of the target takes (a folder without its final "/").
  QString (*renameName)(const QString& path);
};

class BackupEngine {
 public:
  // Set when the user confirmed abandoning the running backup; each backup
  // starts with it cleared.
  bool AbortRequested = false;

 protected:
  // Writes the files into the target; returns how many could not be written.
  using WriteFiles = std::function<int(const QString& target)>;
  using VersionName = QString (*)(const QString& dest, const QString& nom, int k);

  BackupEngine(BackupHost& host, VersionCounters& counters, BackupTargetKind kind);

  // A plain backup into target, the previous one renamed to aside first.
  // When that rename fails the run writes into the previous backup, which an
  // abandon then leaves in place.
  BackupOutcome runPlain(const QString& target, QString aside, const WriteFiles& write);
  // A versioned backup into versionName(Dest, Nom, k), k the option's next
  // number.
  BackupOutcome runVersioned(const BackupJob& job, VersionName versionName,
                             const WriteFiles& write);

  BackupHost& m_host;
  VersionCounters& m_counters;
  RunProgress m_progress;

 private:
  // Clears the stop request and starts the clock and the time panel.
  BackupOutcome begin();
  // A completed run is reported; an abandoned one is cleaned up.
  BackupOutcome end(BackupOutcome outcome, const std::function<void()>& cleanUp);

  BackupTargetKind m_kind;
};

}  // namespace brelune::backup
