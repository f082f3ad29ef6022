#include "ZipEngine.h"

#include "BackupNames.h"
#include "BackupTexts.h"

#include "common/FileOperations.h"
#include "common/PathTools.h"

#include <QFileInfo>
#include <QScopeGuard>

#include <string_view>
#include <unordered_set>

namespace brelune::backup {
namespace {

// Zip backups are archive files.
const BackupTargetKind kFiles{
    [](const QString& path) { return QFileInfo(path).isFile(); },
    [](const QString& path) { return FileOpeDelete(path, false, true); },
    [](const QString& path) { return path; },
};

}  // namespace

ZipEngine::ZipEngine(BackupHost& host, VersionCounters& counters)
    : BackupEngine(host, counters, kFiles) {
  Zip_1.SetPackLevel(9);
  Zip_1.OverwriteMode = zip::TUZOverwriteMode::Always;
  Zip_1.OnTotalPercentDone = [this](zip::TUnZipper*, int percent) { Zip_1TotalPercentDone(percent); };
  Zip_1.OnStartZip = [this](zip::TZipper*, const std::string& name, zip::TZipHeaderInfo& header,
                            bool& skip) { Zip_1StartZip(name, header, skip); };
  Zip_1.ProcessMessages = [this] { m_host.processMessages(); };
}

BackupOutcome ZipEngine::ZipBackup(const BackupJob& job) {
  // The previous archive is kept under the first free name of Nx.zip,
  // Nx - Copie.zip, Nx - Copie (2).zip ... When it cannot be renamed (it is
  // locked) the zip component updates it in place.
  return runPlain(zipFile(job.Dest, job.Nom), zipAsideFile(job.Dest, job.Nom),
                  [&](const QString& target) {
                    ZipProgressText = texts::zipProgress();
                    return packFiles(job, target);
                  });
}

BackupOutcome ZipEngine::ZipBackupVersioned(const BackupJob& job) {
  return runVersioned(job, versionZipFile, [&](const QString& target) {
    ZipProgressText = texts::zipVersionedProgress();
    return packFiles(job, target);
  });
}

int ZipEngine::packFiles(const BackupJob& job, const QString& zipFile) {
  Zip_1.SetZipName(zipFile.toStdString());
  Zip_1.FilesList.clear();
  Zip_1.ExcludeList.clear();
  // A file listed twice (matched by two include masks) is packed once.
  std::unordered_set<std::string_view> listed;
  listed.reserve(job.files->size());
  Zip_1.FilesList.reserve(job.files->size());
  for (const std::string& file : *job.files) {
    if (listed.insert(file).second) Zip_1.FilesList.push_back(file);
  }
  const int fileCount = int(Zip_1.FilesList.size());
  Zip_1.SetRootDir(AddBackslash(job.Dir).toStdString());
  Zip_1.SetRelativePaths(true);

  m_progress.open(ZipProgressText);
  const auto closeProgress = qScopeGuard([this] {
    m_progress.close();
    m_host.setBusyCursor(false);
  });
  const int added = Zip_1.Zip();
  return fileCount - added;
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
