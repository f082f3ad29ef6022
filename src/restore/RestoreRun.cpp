#include "RestoreRun.h"

#include "FileSelection.h"
#include "RestoreTexts.h"

#include "common/PathTools.h"
#include "platform/Durability.h"
#include "platform/FileCopy.h"
#include "platform/FileSystem.h"
#include "platform/TemporaryNames.h"
#include "zip/TUnZipper.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

#include <exception>

namespace brelune::restore {
namespace {

// The path as the file system resolves it (links, ".."), always with a
// final "/". A folder that does not exist yet is resolved through its
// nearest existing parent, so a new target reached through a link is seen
// where it will be made.
QString resolvedFolder(const QString& folder) {
  QString existing = QDir::cleanPath(folder);
  QString missing;
  while (!existing.isEmpty() && !QFileInfo::exists(existing)) {
    const qsizetype slash = existing.lastIndexOf(u'/');
    if (slash < 0) return AddBackslash(folder);
    missing = existing.mid(slash) + missing;
    existing = existing.left(slash);
  }
  if (existing.isEmpty()) existing = QStringLiteral("/");
  const QString canonical = QFileInfo(existing).canonicalFilePath();
  return AddBackslash(canonical.isEmpty() ? folder : canonical + missing);
}

// The path of folder below parent ("/"-ended both), or "" when it is not
// inside it.
std::string pathBelow(const QString& folder, const QString& parent) {
  return folder.startsWith(parent) ? folder.mid(parent.size()).toStdString() : std::string();
}

// True when one of the "/"-separated names of relativePath is a temporary
// name: the leftover of a killed run inside a backup.
bool hasTemporaryName(std::string_view relativePath) {
  for (std::size_t start = 0;;) {
    if (platform::isTemporaryName(relativePath.substr(start))) return true;
    const std::size_t slash = relativePath.find('/', start);
    if (slash == std::string_view::npos) return false;
    start = slash + 1;
  }
}

}  // namespace

TRestoreRun::TRestoreRun(backup::RunHost& host)
    : m_host(host), m_progress(host, texts::abandonQuestion()) {}

bool TRestoreRun::TargetInsideBackup(const QString& backup, const QString& target) {
  return AddBackslash(target).startsWith(AddBackslash(backup)) ||
         resolvedFolder(target).startsWith(resolvedFolder(backup));
}

RestoreOutcome TRestoreRun::RestoreCopyBackup(const QString& backup, const QString& target) {
  if (TargetInsideBackup(backup, target)) {
    m_host.showError(texts::targetInsideBackup(AddBackslash(target)));
    return {RestoreOutcome::End::Refused, 0, {}};
  }
  m_host.showWait(texts::listingWait());
  const bool listed = listBackup(AddBackslash(backup).toStdString());
  m_host.closeBox(1000);
  if (!listed) return {RestoreOutcome::End::Cancelled, 0, {}};
  return RestoreFromFolder(backup, target);
}

bool TRestoreRun::listBackup(const std::string& root) {
  backup::FileSelection selection;
  selection.EscHeld = EscHeld;
  selection.ProcessMessages = [this] { m_host.processMessages(); };
  // Every file, with or without an extension, hidden ones too.
  const bool listed = selection.list(root, "*", backup::ScanArchives, true);
  FoundFiles.clear();
  FoundFiles.reserve(selection.FoundFiles.size());
  for (std::string file : selection.FoundFiles) {
    if (!hasTemporaryName(std::string_view(file).substr(root.size()))) FoundFiles.push_back(std::move(file));
  }
  return listed;
}

RestoreOutcome TRestoreRun::RestoreFromFolder(const QString& backup, const QString& target) {
  if (TargetInsideBackup(backup, target)) {
    m_host.showError(texts::targetInsideBackup(AddBackslash(target)));
    return {RestoreOutcome::End::Refused, 0, {}};
  }
  AbortRequested = false;
  m_progress.start();
  m_host.processMessages();
  const QString targetText = AddBackslash(target);
  const std::string root = AddBackslash(backup).toStdString();
  const std::string targetRoot = targetText.toStdString();
  // When the backup lies inside the target (the option's folder holding its
  // destination), a file whose place is inside the backup would overwrite
  // the backup itself: it is not restored.
  const std::string backupBelowTarget = pathBelow(resolvedFolder(backup), resolvedFolder(target));

  RestoreOutcome outcome;
  {
    m_progress.open(texts::progress(targetText));
    const auto closeProgress = qScopeGuard([this] {
      m_progress.close();
      m_host.setBusyCursor(false);
    });
    std::string dest;
    std::string madeFolder;
    bool madeFolderOk = false;
    const qint64 count = qint64(FoundFiles.size());
    for (qint64 i = 0; i < count; ++i) {
      const std::string& file = FoundFiles[std::size_t(i)];
      bool ok = file.size() > root.size() && file.compare(0, root.size(), root) == 0 &&
                (backupBelowTarget.empty() ||
                 std::string_view(file).substr(root.size()).rfind(backupBelowTarget, 0) != 0);
      if (ok) {
        dest.assign(targetRoot).append(file, root.size());
        // Files come folder by folder: each target folder is made once.
        const std::string_view folder(dest.data(), dest.rfind('/') + 1);
        if (folder != madeFolder) {
          madeFolder.assign(folder);
          madeFolderOk = platform::makeFolders(madeFolder);
        }
        // A folder where the file goes stays (the copy refuses it), and so
        // does a file where a folder of the path goes (makeFolders fails).
        ok = madeFolderOk && platform::copyFileBytes(file, dest) == platform::CopyFailure::None;
      }
      if (!ok) ++outcome.notRestored;
      if (m_progress.afterItem(i + 1, count)) {
        AbortRequested = true;
        break;
      }
    }
  }
  return finish(outcome, targetText);
}

RestoreOutcome TRestoreRun::RestoreFromZip(const QString& archive, const QString& target) {
  AbortRequested = false;
  m_progress.start();
  m_host.processMessages();
  const QString targetText = AddBackslash(target);

  zip::TUnZipper Zip_1;
  Zip_1.SetZipName(archive.toStdString());
  Zip_1.SetDestDir(targetText.toStdString());
  Zip_1.DoAll = true;
  Zip_1.FilesList.push_back("*.*");
  Zip_1.RecreateDirs = true;
  Zip_1.OverwriteMode = zip::TUZOverwriteMode::Always;

  RestoreOutcome outcome;
  Zip_1.ProcessMessages = [this] { m_host.processMessages(); };
  Zip_1.ShowMessage = [this](const zip::ZipMessage& message) {
    const QString text = QString::fromStdString(message.text);
    if (message.kind == zip::ZipMessage::Kind::YesNo) return m_host.askYesNo(text);
    m_host.showError(text);
    return false;
  };
  Zip_1.OnTotalPercentDone = [this](zip::TUnZipper*, int percent) {
    // After "Oui" the box stays closed while the entry under way ends.
    if (AbortRequested) {
      m_host.setBusyCursor(true);
      return;
    }
    if (m_progress.zipPercent(percent)) AbortRequested = true;
  };
  Zip_1.OnStartUnZip = [this](zip::TUnZipper*, int, std::string&, bool& skip) {
    if (AbortRequested) m_host.setBusyCursor(true);
    skip = AbortRequested;
  };
  Zip_1.OnSkippingFile = [&outcome](zip::TUnZipper*, zip::TSkipReason, const std::string&, int,
                                    bool&) { ++outcome.notRestored; };
  Zip_1.OnBadCRC = [&outcome](zip::TUnZipper*, uint32_t, uint32_t, int) { ++outcome.notRestored; };

  {
    m_progress.open(texts::progress(targetText));
    const auto closeProgress = qScopeGuard([this] {
      m_progress.close();
      m_host.setBusyCursor(false);
    });
    try {
      Zip_1.UnZip();
    } catch (const std::exception& error) {
      outcome.end = RestoreOutcome::End::Failed;
      outcome.error = QString::fromStdString(error.what());
    }
  }
  if (outcome.end == RestoreOutcome::End::Failed) {
    // Whatever was extracted before the error is kept on disk too.
    platform::syncFileSystem(targetText.toStdString());
    m_host.showError(texts::failed(outcome.error));
    return outcome;
  }
  return finish(outcome, targetText);
}

RestoreOutcome TRestoreRun::finish(RestoreOutcome outcome, const QString& target) {
  // A restore is announced only once what it wrote is on disk; a target the
  // file system cannot sync is not announced as finished either.
  const std::string folder = target.toStdString();
  const bool synced = !QFileInfo(target).isDir() || platform::syncFileSystem(folder);
  if (!synced && !AbortRequested) {
    outcome.end = RestoreOutcome::End::Failed;
    outcome.error = target;
    m_host.showError(texts::failed(target));
    return outcome;
  }
  if (AbortRequested) {
    outcome.end = RestoreOutcome::End::Stopped;
    m_host.showInfo(texts::stopped(target));
  } else if (outcome.notRestored > 0) {
    m_host.showInfo(texts::finished(target, outcome.notRestored));
  } else {
    m_host.showTimedInfo(texts::finished(target, 0), 3);
  }
  return outcome;
}

}  // namespace brelune::restore
