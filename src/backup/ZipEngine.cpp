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

bool fileExists(const QString& path) { return QFileInfo(path).isFile(); }

}  // namespace

ZipEngine::ZipEngine(BackupHost& host, VersionCounters& counters)
    : m_host(host), m_counters(counters), m_progress(host) {
  Zip_1.SetPackLevel(9);
  Zip_1.OverwriteMode = zip::TUZOverwriteMode::Always;
  Zip_1.OnTotalPercentDone = [this](zip::TUnZipper*, int percent) { Zip_1TotalPercentDone(percent); };
  Zip_1.OnStartZip = [this](zip::TZipper*, const std::string& name, zip::TZipHeaderInfo& header,
                            bool& skip) { Zip_1StartZip(name, header, skip); };
  Zip_1.ProcessMessages = [this] { m_host.processMessages(); };
}

BackupOutcome ZipEngine::ZipBackup(const BackupJob& job) {
  AbortRequested = false;
  BackupOutcome outcome;
  m_progress.start();
  outcome.target = zipFile(job.Dest, job.Nom);
  QString aside = zipAsideFile(job.Dest, job.Nom);
  m_host.processMessages();

  // The previous archive is kept under the first free name of Nx.zip,
  // Nx - Copie.zip, Nx - Copie (2).zip ... When it cannot be renamed (it is
  // locked) the zip component updates it in place.
  const bool archiveExisted = fileExists(outcome.target);
  bool movedAside = false;
  if (archiveExisted) movedAside = FileOpeRename(outcome.target, aside, true, false, false);

  ZipProgressText = texts::zipProgress();
  outcome.notBackedUp = packFiles(job, outcome.target);
  if (!AbortRequested) {
    m_progress.finish(outcome);
    return outcome;
  }
  outcome.abandoned = true;
  m_progress.cleanUpAbandoned([&] {
    if (movedAside) {
      if (!fileExists(aside)) return;
      if (fileExists(outcome.target)) FileOpeDelete(outcome.target, false, true);
      QString backName = outcome.target;
      FileOpeRename(aside, backName, true, false, false);
    } else if (!archiveExisted && fileExists(outcome.target)) {
      // An archive updated in place still holds the previous run's entries:
      // it stays. Only an archive this run created is removed.
      FileOpeDelete(outcome.target, false, true);
    }
  });
  return outcome;
}

BackupOutcome ZipEngine::ZipBackupVersioned(const BackupJob& job) {
  AbortRequested = false;
  BackupOutcome outcome;
  m_progress.start();
  const int k = m_counters.NextVersionIndex(job.Dest, job.Nom);
  outcome.target = versionZipFile(job.Dest, job.Nom, k);
  m_host.processMessages();

  ZipProgressText = texts::zipVersionedProgress();
  outcome.notBackedUp = packFiles(job, outcome.target);
  if (!AbortRequested) {
    m_progress.finish(outcome);
    return outcome;
  }
  outcome.abandoned = true;
  m_progress.cleanUpAbandoned([&] {
    if (fileExists(outcome.target)) FileOpeDelete(outcome.target, false, true);
  });
  return outcome;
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
