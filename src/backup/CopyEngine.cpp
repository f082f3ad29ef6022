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

// Copy backups are folders, named with a final "/".
const BackupTargetKind kFolders{
    DirExists,
    [](const QString& folder) { return FileOpeDeleteFolder(folder, false, true); },
    [](const QString& folder) { return folder.chopped(1); },
};

}  // namespace

CopyEngine::CopyEngine(BackupHost& host, VersionCounters& counters)
    : BackupEngine(host, counters, kFolders) {}

BackupOutcome CopyEngine::CopyBackup(const BackupJob& job) {
  // The previous backup is kept under the name N + "X". When that name is
  // already taken the rename does nothing and the run writes into N itself.
  return runPlain(copyFolder(job.Dest, job.Nom), copyAsideFolder(job.Dest, job.Nom),
                  [&](const QString& target) {
                    return copyFiles(job, target, texts::copyProgress());
                  });
}

BackupOutcome CopyEngine::CopyBackupVersioned(const BackupJob& job) {
  return runVersioned(job, versionFolder, [&](const QString& target) {
    return copyFiles(job, target, texts::copyVersionedProgress());
  });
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
