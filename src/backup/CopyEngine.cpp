#include "CopyEngine.h"

#include "BackupNames.h"
#include "BackupTexts.h"

#include "common/PathTools.h"
#include "platform/FileCopy.h"
#include "platform/FileSystem.h"

#include <QFile>

#include <QScopeGuard>

#include <string_view>

namespace brelune::backup {
namespace {

std::string bytes(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

CopyEngine::CopyEngine(BackupHost& host, VersionCounters& counters)
    : BackupEngine(host, counters, TargetKind::Folder) {}

BackupOutcome CopyEngine::CopyBackup(const BackupJob& job) {
  // The previous backup is kept under the name N + "X". When that name is
  // already taken the run updates N itself.
  return runPlain(job, copyFolder(job.Dest, job.Nom), copyAsideFolder(job.Dest, job.Nom),
                  [&](const QString& target, WriteMode) {
                    return copyFiles(job, target, texts::copyProgress());
                  });
}

BackupOutcome CopyEngine::CopyBackupVersioned(const BackupJob& job) {
  return runVersioned(job, versionFolder, [&](const QString& target, WriteMode) {
    return copyFiles(job, target, texts::copyVersionedProgress());
  });
}

WriteResult CopyEngine::copyFiles(const BackupJob& job, const QString& target,
                                  const QString& progressText) {
  m_progress.open(progressText);
  const auto closeProgress = qScopeGuard([this] { m_progress.close(); });

  // Names below the folder are bytes from the scan to the copy: a name that
  // is not valid UTF-8 is copied as it is.
  const NameList& files = *job.files;
  const std::string root = bytes(AddBackslash(job.Dir));
  const std::string targetRoot = bytes(AddBackslash(target));
  // A file listed twice (matched by two include masks) is copied once.
  const std::vector<bool> repeated = files.laterRepeats();
  std::string file;
  std::string dest;
  std::string madeFolder;
  bool madeFolderOk = false;
  std::string why;
  WriteResult result;

  const qint64 count = qint64(files.size());
  for (qint64 i = 0; i < count; ++i) {
    if (!repeated[std::size_t(i)]) {
      files.read(std::size_t(i), file);
      if (file.size() <= root.size() || file.compare(0, root.size(), root) != 0) {
        ++result.notBackedUp;
      } else {
        dest.assign(targetRoot).append(file, root.size());
        // Files come folder by folder: each destination folder is made once.
        const std::string_view folder(dest.data(), dest.rfind('/') + 1);
        if (folder != madeFolder) {
          madeFolder.assign(folder);
          madeFolderOk = platform::makeFolders(madeFolder);
        }
        const platform::CopyFailure failure =
            madeFolderOk ? platform::copyFileBytes(file, dest, &why)
                         : platform::CopyFailure::Destination;
        if (!madeFolderOk) why = "cannot create the folder " + madeFolder;
        switch (failure) {
          case platform::CopyFailure::None: ++result.stored; break;
          // A folder of an older backup where the file now goes is left
          // alone: the file counts as not backed up.
          case platform::CopyFailure::Source:
          case platform::CopyFailure::OtherType: ++result.notBackedUp; break;
          case platform::CopyFailure::Destination:
            result.failure = texts::writeFailed(QString::fromLocal8Bit(why.c_str()));
            return result;
        }
      }
    }
    if (m_progress.afterItem(i + 1, count)) {
      AbortRequested = true;
      break;
    }
  }
  return result;
}

}  // namespace brelune::backup
