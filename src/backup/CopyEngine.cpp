#include "CopyEngine.h"

#include "BackupNames.h"
#include "BackupTexts.h"

#include "common/FileOperations.h"
#include "common/PathTools.h"
#include "platform/FileCopy.h"

#include <QScopeGuard>

#include <string_view>
#include <unordered_set>

namespace brelune::backup {
namespace {

QString pathText(std::string_view path) {
  return QString::fromUtf8(path.data(), qsizetype(path.size()));
}

}  // namespace

CopyEngine::CopyEngine(BackupHost& host, VersionCounters& counters)
    : m_host(host), m_counters(counters), m_progress(host) {}

BackupOutcome CopyEngine::CopyBackup(const BackupJob& job) {
  AbortRequested = false;
  BackupOutcome outcome;
  m_progress.start();
  outcome.target = copyFolder(job.Dest, job.Nom);
  const QString targetName = outcome.target.chopped(1);
  const QString aside = copyAsideFolder(job.Dest, job.Nom);
  m_host.processMessages();

  // The previous backup is kept under the name N + "X". When that name is
  // already taken the rename does nothing and the run writes into N itself.
  const bool targetExisted = DirExists(outcome.target);
  bool movedAside = false;
  if (targetExisted) {
    QString asideName = aside;
    movedAside = FileOpeRename(targetName, asideName, true, false, false);
  }

  outcome.notBackedUp = copyFiles(job, outcome.target, texts::copyProgress());
  if (!AbortRequested) {
    m_progress.finish(outcome);
    return outcome;
  }
  outcome.abandoned = true;
  m_progress.cleanUpAbandoned([&] {
    if (movedAside) {
      if (!DirExists(aside)) return;
      if (DirExists(outcome.target)) FileOpeDeleteFolder(outcome.target, false, true);
      QString backName = targetName;
      FileOpeRename(aside, backName, true, false, false);
    } else if (!targetExisted && DirExists(outcome.target)) {
      // A backup N that could not be moved aside holds the previous run's
      // files: it stays. Only a folder this run created is removed.
      FileOpeDeleteFolder(outcome.target, false, true);
    }
  });
  return outcome;
}

BackupOutcome CopyEngine::CopyBackupVersioned(const BackupJob& job) {
  AbortRequested = false;
  BackupOutcome outcome;
  m_progress.start();
  const int k = m_counters.NextVersionIndex(job.Dest, job.Nom);
  outcome.target = versionFolder(job.Dest, job.Nom, k);
  m_host.processMessages();

  outcome.notBackedUp = copyFiles(job, outcome.target, texts::copyVersionedProgress());
  if (!AbortRequested) {
    m_progress.finish(outcome);
    return outcome;
  }
  outcome.abandoned = true;
  // The number stays taken in the counter; the next run takes it again
  // because its folder no longer exists.
  m_progress.cleanUpAbandoned([&] {
    if (DirExists(outcome.target)) FileOpeDeleteFolder(outcome.target, false, true);
  });
  return outcome;
}

int CopyEngine::copyFiles(const BackupJob& job, const QString& target,
                          const QString& progressText) {
  m_progress.open(progressText);
  const auto closeProgress = qScopeGuard([this] { m_progress.close(); });

  const std::vector<std::string>& files = *job.files;
  const std::string root = AddBackslash(job.Dir).toStdString();
  const std::string targetRoot = target.toStdString();
  // A file listed twice (matched by two include masks) is copied once.
  std::unordered_set<std::string_view> copied;
  copied.reserve(files.size());
  std::string dest;
  std::string madeFolder;
  bool madeFolderOk = false;
  int failed = 0;

  const qint64 count = qint64(files.size());
  for (qint64 i = 0; i < count; ++i) {
    const std::string& file = files[std::size_t(i)];
    if (copied.insert(file).second) {
      bool ok = file.size() > root.size() && file.compare(0, root.size(), root) == 0;
      if (ok) {
        dest.assign(targetRoot).append(file, root.size());
        // Files come folder by folder: each destination folder is made once.
        const std::string_view folder(dest.data(), dest.rfind('/') + 1);
        if (folder != madeFolder) {
          madeFolder.assign(folder);
          madeFolderOk = CreateFolder(pathText(madeFolder));
        }
        ok = madeFolderOk && platform::copyFile(pathText(file), pathText(dest));
      }
      if (!ok) ++failed;
    }
    if (m_progress.afterItem(i + 1, count)) {
      AbortRequested = true;
      break;
    }
  }
  return failed;
}

}  // namespace brelune::backup
