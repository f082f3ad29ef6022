#include "ZipEngine.h"

#include "BackupNames.h"
#include "BackupTexts.h"

#include "common/PathTools.h"

#include <QFile>
#include <QScopeGuard>

#include <algorithm>
#include <vector>

namespace brelune::backup {

ZipEngine::ZipEngine(BackupHost& host, VersionCounters& counters)
    : BackupEngine(host, counters, TargetKind::Archive) {
  Zip_1.SetPackLevel(9);
  Zip_1.OverwriteMode = zip::TUZOverwriteMode::Always;
  Zip_1.OnTotalPercentDone = [this](zip::TUnZipper*, int percent) { Zip_1TotalPercentDone(percent); };
  Zip_1.OnStartZip = [this](zip::TZipper*, const std::string& name, zip::TZipHeaderInfo& header,
                            bool& skip) { Zip_1StartZip(name, header, skip); };
  Zip_1.OnSkippingFile = [this](zip::TUnZipper*, zip::TSkipReason, const std::string&, int,
                                bool&) { ++m_unreadable; };
  // A listed file gone by the time it is packed (or a dangling link).
  Zip_1.OnNoSuchFile = [this](zip::TZipper*, const std::string&) { ++m_unreadable; };
  Zip_1.ProcessMessages = [this] { m_host.processMessages(); };
}

BackupOutcome ZipEngine::ZipBackup(const BackupJob& job) {
  // The previous archive is kept under the first free name of Nx.zip,
  // Nx - Copie.zip, Nx - Copie (2).zip ... When it cannot be moved there
  // the archive is updated.
  return runPlain(job, zipFile(job.Dest, job.Nom), zipAsideFile(job.Dest, job.Nom),
                  [&](const QString& target, WriteMode) {
                    ZipProgressText = texts::zipProgress();
                    return packFiles(job, target);
                  });
}

BackupOutcome ZipEngine::ZipBackupVersioned(const BackupJob& job) {
  return runVersioned(job, versionZipFile, [&](const QString& target, WriteMode) {
    ZipProgressText = texts::zipVersionedProgress();
    return packFiles(job, target);
  });
}

WriteResult ZipEngine::packFiles(const BackupJob& job, const QString& zipFile) {
  Zip_1.SetZipName(QFile::encodeName(zipFile).toStdString());
  Zip_1.FilesList.clear();
  Zip_1.ExcludeList.clear();
  // A file listed twice (matched by two include masks) is packed once.
  const NameList& files = *job.files;
  const std::vector<bool> repeated = files.laterRepeats();
  Zip_1.FilesList.reserve(files.size() - size_t(std::count(repeated.begin(), repeated.end(), true)));
  for (size_t i = 0; i < files.size(); ++i) {
    if (!repeated[i]) Zip_1.FilesList.push_back(files[i]);
  }
  const int fileCount = int(Zip_1.FilesList.size());
  Zip_1.SetRootDir(QFile::encodeName(AddBackslash(job.Dir)).toStdString());
  Zip_1.SetRelativePaths(true);
  m_unreadable = 0;

  m_progress.open(ZipProgressText);
  const auto closeProgress = qScopeGuard([this] {
    m_progress.close();
    m_host.setBusyCursor(false);
  });
  Zip_1.Zip();
  // Entries kept unchanged by an update are in the backup as much as the
  // files packed again: only the files that could not be read are missing.
  WriteResult result;
  result.notBackedUp = m_unreadable;
  result.stored = fileCount - m_unreadable;
  return result;
}

void ZipEngine::Zip_1TotalPercentDone(int Percent) {
  if (AbortRequested) {
    m_host.setBusyCursor(true);
    return;
  }
  // After "Oui" the progress box stays closed while the last file finishes.
  if (m_progress.zipPercent(Percent)) AbortRequested = true;
}

void ZipEngine::Zip_1StartZip(const std::string&, zip::TZipHeaderInfo&, bool& Skip) {
  if (AbortRequested) m_host.setBusyCursor(true);
  Skip = AbortRequested;
}

}  // namespace brelune::backup
