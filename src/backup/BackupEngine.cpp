/*
 * Writes one backup under a temporary name and gives it its final name only once it is complete
 * and synced, so an interrupted run leaves either the previous backup or a leftover temporary that
 * the next run of the same option removes. runPlain and runVersioned both start with begin and
 * removeLeftovers, then build a Placement: the final target, the name actually written, an
 * optional aside name holding the previous backup, and a write mode. write calls the caller's
 * writeFiles on that placement, then checks AbortRequested, the stored count and durability. Any
 * abandon or failure goes through undo, which removes the written copy and puts the aside backup
 * back; a success may be read back, is recorded on the host and reported.
 */
#include "BackupEngine.h"

#include "BackupNames.h"
#include "BackupTexts.h"
#include "BackupVerify.h"

#include "common/PathTools.h"
#include "platform/DirectoryReader.h"
#include "platform/Durability.h"
#include "platform/FileCopy.h"
#include "platform/FileSystem.h"
#include "platform/TemporaryNames.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <exception>

namespace brelune::backup {
namespace {

std::string bytes(const QString& path) { return QFile::encodeName(path).toStdString(); }

// A path without its final "/", as rename and remove take it.
std::string entryPath(const QString& path) {
  // "dir/sub/" becomes "dir/sub"; a path without a final "/" is passed unchanged.
  return bytes(path.endsWith(u'/') ? path.chopped(1) : path);
}

bool isFolder(const QString& path) {
  const QFileInfo info(path);
  // A symbolic link is never taken for a previous backup, even when it points at a folder.
  return info.isDir() && !info.isSymLink();
}

bool isArchiveFile(const QString& path) {
  const QFileInfo info(path);
  return info.isFile() && !info.isSymLink();
}

}  // namespace

BackupEngine::BackupEngine(BackupHost& host, VersionCounters& counters, TargetKind kind)
    : m_host(host), m_counters(counters), m_progress(host, texts::abandonQuestion()), m_kind(kind) {}

BackupOutcome BackupEngine::begin(const BackupJob& job) {
  // Reset at each run, so an abandon of an earlier run does not stop this one.
  AbortRequested = false;
  m_progress.start();
  BackupOutcome outcome;
  // Folders the scan could not list count as not backed up from the start.
  outcome.notBackedUp = job.unlistableFolders;
  return outcome;
}

void BackupEngine::removeLeftovers(const BackupJob& job, const QString& target) {
  const std::string dest = bytes(AddBackslash(job.Dest));
  const std::string nom = job.Nom.toStdString();
  platform::DirectoryReader reader;
  // Only entries both temporary and named as this option's backups are removed, leaving other
  // options' temporaries; an unreadable destination is skipped.
  if (reader.read(dest)) {
    for (const auto& entry : reader.entries()) {
      const std::string_view name = reader.name(entry);
      if (platform::isTemporaryName(name) && isOwnBackupName(name, nom))
        platform::removeEntry(QFile::decodeName(QByteArray(dest.data(), qsizetype(dest.size())) +
                                                QByteArray(name.data(), qsizetype(name.size()))));
    }
  }
  // A killed in-place update leaves its per-file temporaries in the backup.
  if (m_kind == TargetKind::Folder && isFolder(target))
    platform::removeTemporaryNames(entryPath(target));
}

BackupOutcome BackupEngine::runPlain(const BackupJob& job, const QString& target,
                                     const QString& aside, const WriteFiles& writeFiles) {
  BackupOutcome outcome = begin(job);
  outcome.target = target;
  m_host.processMessages();
  removeLeftovers(job, target);

  // Default: write to a temporary next to the target, no aside, fresh mode.
  Placement placement{target, temporaryFor(target), {}, WriteMode::Fresh};
  const bool previous = m_kind == TargetKind::Folder ? isFolder(target) : isArchiveFile(target);
  if (previous) {
    // The previous backup keeps its content under the aside name; when that
    // name is taken or the rename fails, the backup is updated in place.
    const QFileInfo asideInfo(aside);
    // The aside name is used only when nothing, not even a dangling link, holds it.
    if (!asideInfo.exists() && !asideInfo.isSymLink() &&
        platform::renamePath(entryPath(target), entryPath(aside))) {
      placement.aside = aside;
    } else {
      placement.mode = WriteMode::InPlace;
      // An in-place folder update writes straight into the backup; an archive keeps its temporary
      // and copies the archive into it below.
      if (m_kind == TargetKind::Folder) placement.writeTo = target;
    }
  }
  if (placement.mode == WriteMode::InPlace && m_kind == TargetKind::Archive) {
    // The archive is updated on a copy, renamed over it once complete.
    std::string why;
    if (platform::copyFileBytes(bytes(target), bytes(placement.writeTo), &why) !=
        platform::CopyFailure::None) {
      // A failed copy removes the partial temporary and ends the run before any write.
      platform::removeEntry(placement.writeTo);
      outcome.failed = true;
      outcome.error = texts::writeFailed(QString::fromLocal8Bit(why.c_str()));
      m_host.showError(texts::backupFailed(outcome.error));
      return outcome;
    }
  }
  return write(job, outcome, placement, writeFiles);
}

BackupOutcome BackupEngine::runVersioned(const BackupJob& job, VersionName versionName,
                                         const WriteFiles& writeFiles) {
  BackupOutcome outcome = begin(job);
  const int k = m_counters.NextVersionIndex(job.Dest, job.Nom);
  // With k from the counters, the version gets its own name, so no previous backup is set aside.
  outcome.target = versionName(job.Dest, job.Nom, k);
  m_host.processMessages();
  removeLeftovers(job, outcome.target);
  // The number stays taken in the counter; when the run does not complete,
  // the next run takes it again because nothing exists under its name.
  return write(job, outcome, Placement{outcome.target, temporaryFor(outcome.target), {}, WriteMode::Fresh},
               writeFiles);
}

BackupOutcome BackupEngine::write(const BackupJob& job, BackupOutcome outcome,
                                  const Placement& placement, const WriteFiles& writeFiles) {
  WriteResult written;
  try {
    written = writeFiles(placement.writeTo, placement.mode);
  } catch (const std::exception& error) {
    written.failure = QString::fromUtf8(error.what());
  }
  outcome.notBackedUp += written.notBackedUp;

  // Abandon is checked before failure, so an abandoned run is cleaned up through the progress
  // object and shows no error.
  if (AbortRequested) {
    outcome.abandoned = true;
    m_progress.cleanUpAbandoned([&] { undo(placement); });
    return outcome;
  }
  // Files listed but none stored counts as a failure; an empty or absent list allows zero.
  if (written.failure.isEmpty() && written.stored == 0 && job.files && !job.files->empty())
    written.failure = texts::nothingStored();
  if (written.failure.isEmpty()) written.failure = makeDurable(placement);
  if (!written.failure.isEmpty()) {
    undo(placement);
    outcome.failed = true;
    outcome.error = written.failure;
    m_host.showError(texts::backupFailed(outcome.error));
    return outcome;
  }
  // The read-back runs after the rename, so it checks the backup under its final name.
  if (job.verifyAfter) outcome.damaged = damagedAfterReadBack(job, outcome.target);
  m_host.recordRun(QDateTime::currentDateTime(), m_progress.clock().elapsedMs());
  m_host.showInfo(texts::endMessage(outcome.target, outcome.notBackedUp, outcome.damaged));
  return outcome;
}

int BackupEngine::damagedAfterReadBack(const BackupJob& job, const QString& target) {
  TBackupOption option;
  option.Nom = job.Nom;
  option.Dir = job.Dir;
  option.Dest = job.Dest;
  const VerifyReport report = verifyBackup(option, target, NewFiles::Ignore);
  // An archive that cannot be read back at all counts as one damaged file.
  return report.readable ? report.count(VerifiedFile::State::Damaged) : std::max(1, report.checked);
}

QString BackupEngine::makeDurable(const Placement& placement) {
  const std::string writeTo = entryPath(placement.writeTo);
  const std::string target = entryPath(placement.target);
  // A folder backup syncs its whole file system, an archive only its own file.
  const bool synced = m_kind == TargetKind::Folder ? platform::syncFileSystem(writeTo)
                                                   : platform::syncFile(writeTo);
  if (!synced) return texts::syncFailed();
  // An in-place folder update already writes to the target and needs no rename.
  if (writeTo != target) {
    // An in-place archive update replaces the archive; a fresh backup takes
    // a free name.
    const bool renamed = placement.mode == WriteMode::InPlace
                             ? platform::moveEntry(placement.writeTo, placement.target,
                                                   platform::ExistingDest::ReplaceFile)
                             : platform::renamePath(writeTo, target);
    if (!renamed) return texts::renameFailed(placement.target);
  }
  // The parent folder is synced so the new name persists: "/dest/x.zip" syncs "/dest/".
  if (!platform::syncFolder(target.substr(0, target.rfind('/') + 1))) return texts::syncFailed();
  return {};
}

void BackupEngine::undo(const Placement& placement) {
  // The written name is removed only when it differs from the target, so an in-place folder update
  // is never removed; the aside backup is renamed back.
  if (placement.writeTo != placement.target) platform::removeEntry(placement.writeTo);
  if (!placement.aside.isEmpty())
    platform::renamePath(entryPath(placement.aside), entryPath(placement.target));
}

}  // namespace brelune::backup
