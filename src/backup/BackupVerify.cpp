/*
 * Reads a finished backup back and finds an option's newest backup in a destination. verifyBackup
 * picks a path by the trailing "/": a folder backup is checked file by file against the option's
 * folder, an archive through TUnZipper's test. Both paths fill one VerifyReport, whose files list
 * holds only the files that are not as expected. For a copy, a second pass scans the option's
 * folder with its masks to find source files the backup lacks.
 */
#include "BackupVerify.h"

#include "BackupNames.h"
#include "FileSelection.h"
#include "RunChecks.h"

#include "common/PathTools.h"
#include "platform/DirectoryReader.h"
#include "platform/FileSystem.h"
#include "platform/TemporaryNames.h"

#include "TUnZipper.h"

#include <QFile>

#include <exception>
#include <unordered_set>

namespace brelune::backup {
namespace {

using State = VerifiedFile::State;

std::string bytes(const QString& path) { return QFile::encodeName(path).toStdString(); }

// Every regular file below folder (which ends with "/"), relative to root,
// temporary names left out.
void listFiles(const std::string& root, const std::string& relative,
               std::vector<std::string>& files) {
  platform::DirectoryReader reader;
  // A folder that cannot be read adds nothing; only its own branch stops, and the caller's loop
  // goes on.
  if (!reader.read(root + relative)) return;
  for (const auto& entry : reader.entries()) {
    const std::string_view name = reader.name(entry);
    if (platform::isTemporaryName(name)) continue;
    std::string path = relative;
    path.append(name);
    // Any entry not of kind Folder is kept as a file.
    if (entry.kind == platform::EntryKind::Folder)
      listFiles(root, path + "/", files);
    else
      files.push_back(std::move(path));
  }
}

void verifyCopy(const TBackupOption& option, NewFiles newFiles, VerifyReport& report) {
  const std::string backupRoot = bytes(AddBackslash(report.backup));
  const std::string sourceRoot = bytes(AddBackslash(option.Dir));
  std::vector<std::string> backedUp;
  listFiles(backupRoot, {}, backedUp);
  std::unordered_set<std::string> inBackup(backedUp.begin(), backedUp.end());
  for (const std::string& relative : backedUp) {
    ++report.checked;
    const std::string copy = backupRoot + relative;
    const std::string source = sourceRoot + relative;
    const qint64 sourceTime = platform::modificationTimeNs(source);
    // A negative time is taken as the source being absent, and the file is reported gone.
    if (sourceTime < 0) {
      report.files.push_back({State::Gone, relative});
    } else if (sourceTime > platform::modificationTimeNs(copy)) {
      report.files.push_back({State::Changed, relative});
    } else if (platform::compareFileContents(source, copy) != platform::SameContent::Same) {
      report.files.push_back({State::Damaged, relative});
    }
  }
  if (newFiles == NewFiles::Ignore) return;
  // What the option would back up now and the backup does not hold.
  FileSelection selection;
  collectOptionFiles(selection, option);
  const NameList& found = selection.FoundFiles;
  const std::vector<bool> repeated = found.laterRepeats();
  std::string file;
  for (size_t i = 0; i < found.size(); ++i) {
    if (repeated[i]) continue;
    found.read(i, file);
    // A found path no longer than the folder's prefix has no relative part and is skipped.
    if (file.size() <= sourceRoot.size()) continue;
    std::string relative = file.substr(sourceRoot.size());
    if (!inBackup.count(relative)) report.files.push_back({State::New, std::move(relative)});
  }
}

void verifyArchive(VerifyReport& report) {
  zip::TUnZipper unzipper;
  unzipper.SetZipName(bytes(report.backup));
  // Both callbacks append to report through a reference; the unzipper is local, so they do not
  // outlive this call.
  unzipper.OnBadCRC = [&](zip::TUnZipper* sender, uint32_t, uint32_t, int index) {
    report.files.push_back({State::Damaged, sender->Entry(index).FullName()});
  };
  unzipper.OnSkippingFile = [&](zip::TUnZipper*, zip::TSkipReason, const std::string& name, int,
                                bool&) { report.files.push_back({State::Damaged, name}); };
  try {
    // Count() is read before the test, so checked holds the entry count even when TestArchive
    // raises; a raised error marks the archive unreadable instead of escaping.
    report.checked = unzipper.Count();
    unzipper.TestArchive();
  } catch (const std::exception& error) {
    report.readable = false;
    report.error = QString::fromUtf8(error.what());
  }
}

}  // namespace

int VerifyReport::count(State state) const {
  int total = 0;
  for (const VerifiedFile& file : files) total += file.state == state;
  return total;
}

QString newestOwnBackup(const QString& dest, const QString& nom) {
  const std::string folder = bytes(AddBackslash(dest));
  const std::string name = nom.toStdString();
  platform::DirectoryReader reader;
  if (!reader.read(folder)) return {};
  QString newest;
  qint64 newestTime = -1;
  for (const auto& entry : reader.entries()) {
    const std::string_view entryName = reader.name(entry);
    // Temporary names are skipped even though isOwnBackupName accepts them, so a killed run's
    // leftover is never chosen.
    if (platform::isTemporaryName(entryName) || !isOwnBackupName(entryName, name)) continue;
    const bool folderEntry = entry.kind == platform::EntryKind::Folder;
    // Only folders and ".zip" files count; an aside folder "NX" passes as a folder.
    if (!folderEntry && !entryName.ends_with(".zip")) continue;
    const std::string path = folder + std::string(entryName);
    const qint64 time = platform::modificationTimeNs(path);
    // Strictly newer wins, so of two backups with equal times the first one listed is kept.
    if (time > newestTime) {
      newestTime = time;
      // Folders get the "/" that verifyBackup uses to tell a copy from an archive.
      newest = QFile::decodeName(path.c_str()) + (folderEntry ? "/" : "");
    }
  }
  return newest;
}

VerifyReport verifyBackup(const TBackupOption& option, const QString& backup, NewFiles newFiles) {
  VerifyReport report;
  report.backup = backup;
  if (backup.endsWith(u'/'))
    verifyCopy(option, newFiles, report);
  else
    verifyArchive(report);
  return report;
}

}  // namespace brelune::backup
