// The two zip backups: plain (into D + N + ".zip", the previous archive kept
// as D + N + "x.zip", then "Nx - Copie.zip" ...) and versioned (a new archive
// D + N + " " + k + ".zip" per run). The collected files go to the zip
// component with their paths relative to the option's folder, packed at the
// strongest level. Its progress moves the bar and the times; a key in the
// progress box offers to abandon, and after "Oui" every remaining file is
// skipped. An abandon removes the partial archive and gives the previous
// one its name back.
#pragma once

#include "BackupEngine.h"

#include "TZipper.h"

#include <string>

namespace brelune::backup {

class ZipEngine : public BackupEngine {
 public:
  ZipEngine(BackupHost& host, VersionCounters& counters);

  BackupOutcome ZipBackup(const BackupJob& job);
  BackupOutcome ZipBackupVersioned(const BackupJob& job);

  // Handlers of the zip component's events.
  void Zip_1TotalPercentDone(int Percent);
  void Zip_1StartZip(const std::string& FName, zip::TZipHeaderInfo& ZipHeader, bool& Skip);

  // The zip component (Zip_1), for the settings a caller may inspect.
  const zip::TZipper& zipper() const { return Zip_1; }

 private:
  // Packs the job's files into zipFile with the progress box up. Raises
  // what the zip component raises.
  WriteResult packFiles(const BackupJob& job, const QString& zipFile);
  zip::TZipper Zip_1;
  int m_unreadable = 0;  // files the component skipped in this run
  QString ZipProgressText;
};

}  // namespace brelune::backup
