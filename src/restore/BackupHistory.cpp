/*
 * Lists the backups of one option found directly in a destination folder and deletes one on
 * request. CollectBackups reads the folder's entries once and keeps those whose raw byte name
 * begins with the option name, ignoring the case of A to Z. Of those it keeps folders and files
 * ending in ".zip", but drops temporary leftovers and names that are not valid UTF-8. It dates
 * each one and hands the list to SortForHistory, which the history dialog also calls. DeleteBackup
 * picks the file or the folder operation from isArchive.
 */
#include "BackupHistory.h"

#include "common/FileOperations.h"
#include "common/PathTools.h"
#include "platform/DirectoryReader.h"
#include "platform/FileSystem.h"
#include "platform/TemporaryNames.h"

#include <QStringDecoder>

#include <algorithm>

namespace brelune::restore {
namespace {

// Only A to Z are folded, so the bytes of a multibyte UTF-8 letter must match exactly: "É" and "é"
// stay different.
char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool startsWithIgnoringAsciiCase(std::string_view name, std::string_view prefix) {
  // A name shorter than the prefix cannot match. An empty prefix would match every name.
  if (name.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (lowerAscii(name[i]) != lowerAscii(prefix[i])) return false;
  }
  return true;
}

bool endsWithZip(std::string_view name) {
  constexpr std::string_view kZip = ".zip";
  // The test is "<=", so an entry named just ".zip" is not an archive, while "a.zip" (5 bytes) is.
  if (name.size() <= kZip.size()) return false;
  return startsWithIgnoringAsciiCase(name.substr(name.size() - kZip.size()), kZip);
}

// Backups have the program's own UTF-8 names; an entry whose name is not
// valid UTF-8 cannot be one, and a lossy text of it would name another path.
bool decodeName(std::string_view name, QString& text) {
  // The decoder is stateless, so each name is decoded on its own, and hasError() reports any
  // invalid sequence in it.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  text = decoder(QByteArrayView(name.data(), qsizetype(name.size())));
  return !decoder.hasError();
}

}  // namespace

// This works on decoded text, and unlike endsWithZip it also accepts a bare ".zip".
bool IsZipBackupName(const QString& path) {
  return path.endsWith(QStringLiteral(".zip"), Qt::CaseInsensitive);
}

std::vector<TBackupEntry> CollectBackups(const QString& dest, const QString& nom,
                                         const std::function<bool()>& stop) {
  std::vector<TBackupEntry> found;
  const QString folder = AddBackslash(dest);
  const std::string prefix = nom.toStdString();
  platform::DirectoryReader reader;
  // An empty option name would match every entry, so it yields no backups, as does a folder that
  // cannot be read.
  if (prefix.empty() || !reader.read(folder.toStdString())) return found;

  for (const platform::DirectoryReader::Entry& entry : reader.entries()) {
    // When stop answers true, the backups found so far are still sorted and returned.
    if (stop && stop()) break;
    const std::string_view name = reader.name(entry);
    if (!startsWithIgnoringAsciiCase(name, prefix) || platform::isTemporaryName(name))
      continue;
    const bool isFolder = entry.kind == platform::EntryKind::Folder;
    // Only folders and regular files count. A file must also end in ".zip", and any other kind of
    // entry is skipped.
    if (!isFolder && (entry.kind != platform::EntryKind::File || !endsWithZip(name))) continue;
    TBackupEntry backup;
    if (!decodeName(name, backup.Nom)) continue;
    // folder already ends with "/" (AddBackslash), so Complet has exactly one separator before the
    // name.
    backup.Complet = folder + backup.Nom;
    backup.isArchive = !isFolder;
    backup.Date = platform::modificationTime(backup.Complet);
    found.push_back(std::move(backup));
  }

  SortForHistory(found);
  return found;
}

void SortForHistory(std::vector<TBackupEntry>& backups) {
  const auto shownBefore = [](const TBackupEntry& a, const TBackupEntry& b) {
    // Kind decides first, then whether the date is valid, then recency. For example, an archive
    // with an unreadable date still comes before a copy made today. stable_sort keeps the folder's
    // order among equal keys.
    if (a.isArchive != b.isArchive) return a.isArchive;
    if (a.Date.isValid() != b.Date.isValid()) return a.Date.isValid();
    return a.Date > b.Date;
  };
  std::stable_sort(backups.begin(), backups.end(), shownBefore);
}

bool DeleteBackup(const TBackupEntry& backup, bool toTrash) {
  // "For good" is the no-undo path of the file operations; the trash the
  // undo one.
  if (backup.isArchive) return FileOpeDelete(backup.Complet, toTrash, !toTrash);
  return FileOpeDeleteFolder(backup.Complet, toTrash, !toTrash);
}

}  // namespace brelune::restore
