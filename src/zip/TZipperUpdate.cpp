// Updating an existing archive: the new archive is built in a temporary
// file beside the old one (or in TempPath, then copied beside it), the old
// entries are carried over in their order, kept ones byte for byte, and the
// temporary file is renamed over the archive in one step. Until that rename
// the old archive is untouched, so any failure leaves it as it was.
#include <algorithm>
#include <filesystem>
#include <system_error>
#include <unordered_map>

#include "DosDateTime.h"
#include "ENotEnoughRoom.h"
#include "EntryNames.h"
#include "LittleEndian.h"
#include "TZipper.h"
#include "TemporaryNames.h"
#include "ZipRecords.h"

namespace brelune::zip {

namespace fs = std::filesystem;

namespace {

// Kept entries are copied in pieces of this size.
constexpr size_t kCopyPiece = 65536;

// The extra field without its ZIP64 field: the writer adds a fresh one
// when the entry's new offset or its sizes need it.
std::string withoutZip64Field(const std::string& extra) {
  std::string kept;
  size_t at = 0;
  while (at + 4 <= extra.size()) {
    const auto* p = reinterpret_cast<const unsigned char*>(extra.data() + at);
    const size_t length = 4 + getLe16(p + 2);
    if (at + length > extra.size())
      break;
    if (getLe16(p) != kZip64ExtraFieldId)
      kept.append(extra, at, length);
    at += length;
  }
  return kept;
}

bool hasZip64Field(const std::string& extra) {
  return withoutZip64Field(extra).size() != extra.size();
}

}  // namespace

void TZipper::prepareUpdate() {
  const fs::path archive = fs::absolute(m_zipName);
  std::error_code error;
  const bool useTempPath = !TempPath.empty() && fs::is_directory(TempPath, error);
  // Created exclusively where it is chosen: no file of another can be taken over.
  m_target = CreateTemporaryFile(useTempPath ? TempPath : archive.parent_path().string(), FlushFilesOnClose);
  m_targetPath = m_target->path();

  OpenAndLoad();
  *m_newEndCentral = m_endCentral;
  const std::string comment = ZipComment();
  m_newEndCentral->SetZipComment(comment.empty() ? std::nullopt : std::optional<std::string>(comment));
  m_newEndCentral->TotalEntries = 0;
  m_newEndCentral->EntriesThisDisk = 0;
  copyKeptEntries();
}

void TZipper::copyKeptEntries() {
  // The first item of FilesList for each stored name.
  std::unordered_map<std::string, size_t> itemByName;
  for (size_t i = 0; i < FilesList.size(); ++i)
    itemByName.emplace(StoredName(FilesList[i]), i);
  std::vector<bool> taken(FilesList.size(), false);

  for (int index = 0; index < m_entries->Count(); ++index) {
    const TZipHeaderInfo& old = *m_entries->Items(index);
    const auto found = itemByName.find(old.FullName());
    if (found == itemByName.end() || taken[found->second]) {
      copyEntry(old);
      continue;
    }
    const size_t item = found->second;
    taken[item] = true;
    const std::string& fileName = FilesList[item];
    bool replace = ZipAction == TZipAction::zaReplace;
    if (!replace) {
      std::error_code error;
      const auto written = fs::last_write_time(fileName, error);
      const auto systemTime = std::chrono::file_clock::to_sys(written);
      const uint32_t fileTime = TimeToDosDateTime(std::chrono::system_clock::to_time_t(
          std::chrono::time_point_cast<std::chrono::system_clock::duration>(systemTime)));
      replace = !error && old.DosDateTime < fileTime;
    }
    if (replace) {
      if (OnUpdate)
        OnUpdate(this, TUpdateAction::uaReplacing, index);
      // A file that cannot be added after all (gone, unreadable, skipped by
      // the handler) leaves the old entry in place rather than losing it.
      if (addFileEntry(fileName))
        continue;
    } else {
      if (Dispose)
        m_disposeList.push_back(fileName);
      if (OnUpdate)
        OnUpdate(this, TUpdateAction::uaKeeping, index);
    }
    copyEntry(old);
  }

  std::vector<std::string> rest;
  for (size_t i = 0; i < FilesList.size(); ++i)
    if (!taken[i])
      rest.push_back(std::move(FilesList[i]));
  FilesList = std::move(rest);
}

// Copies an old entry: its local header with the name re-encoded, then its
// extra field, data and data descriptor unchanged.
void TZipper::copyEntry(const TZipHeaderInfo& old) {
  TStream& source = *m_zipFile;
  auto entry = std::make_unique<TZipHeaderInfo>();
  entry->OEMNames = OEMConvert;
  entry->Assign(old);

  // The central header again, for the stored lengths of its name, extra
  // field and comment (the name in memory may be longer once decoded). An
  // entry recovered from its local header alone has none.
  unsigned char central[kCentralHeaderFixedSize];
  source.SetPosition(old.CentralHeaderOffset);
  if (source.Read(central, sizeof central) == sizeof central && getLe32(central) == kCentralFileHeaderSignature) {
    const uint16_t centralNameLength = getLe16(central + 28);
    const uint16_t centralExtraLength = getLe16(central + 30);
    const uint16_t commentLength = getLe16(central + 32);
    std::string extra(centralExtraLength, '\0');
    source.SetPosition(old.CentralHeaderOffset + kCentralHeaderFixedSize + centralNameLength);
    source.ReadBuffer(extra.data(), extra.size());
    entry->SetCentralExtra(withoutZip64Field(extra));
    if (commentLength != 0 && !old.FileComment()) {
      std::string comment(commentLength, '\0');
      source.ReadBuffer(comment.data(), comment.size());
      entry->SetFileComment(comment);
    }
  }

  unsigned char local[kLocalHeaderFixedSize];
  source.SetPosition(old.LocalHeaderOffset);
  source.ReadBuffer(local, sizeof local);
  if (getLe32(local) != kLocalFileHeaderSignature)
    throw EBadZipFile();
  const uint16_t localNameLength = getLe16(local + 26);
  const uint16_t localExtraLength = getLe16(local + 28);
  std::string localExtra(localExtraLength, '\0');
  source.SetPosition(old.LocalHeaderOffset + kLocalHeaderFixedSize + localNameLength);
  source.ReadBuffer(localExtra.data(), localExtra.size());
  const int64_t dataStart = old.LocalHeaderOffset + kLocalHeaderFixedSize + localNameLength;
  // The data must end before the next entry or the directory (checked
  // before adding, so a hostile size cannot overflow).
  const int64_t limit = dataLimit(old.LocalHeaderOffset);
  if (dataStart > limit || localExtraLength > limit - dataStart ||
      old.CompressedSize > limit - dataStart - localExtraLength) {
    throw EOverlappingEntries();
  }
  int64_t length = localExtraLength + old.CompressedSize;  // from dataStart: extra field, data, descriptor
  if (old.HasDescriptor()) {
    unsigned char signature[4] = {};
    source.SetPosition(dataStart + length);
    const bool signed_ = source.Read(signature, 4) == 4 && getLe32(signature) == kDataDescriptorSignature;
    length += (signed_ ? 4 : 0) + (hasZip64Field(localExtra) ? 20 : 12);
  }

  // The local header gets the name as the central header will store it
  // (a name read from another code page comes out in UTF-8 with bit 11), so
  // both headers agree; everything after the name is copied unchanged. A
  // name too long for that once decoded keeps its stored bytes and flags.
  std::string storedName = entry->FullName();
  if (storedName.size() > 0xFFFF) {
    storedName.assign(localNameLength, '\0');
    source.SetPosition(old.LocalHeaderOffset + kLocalHeaderFixedSize);
    source.ReadBuffer(storedName.data(), storedName.size());
    entry->SetKeptStoredName(storedName);
  } else if (NeedsUnixName(storedName)) {
    entry->Flags &= static_cast<uint16_t>(~kFlagUtf8Names);
    putLe16(local + 6, static_cast<uint16_t>(getLe16(local + 6) & ~kFlagUtf8Names));
  } else if (NeedsUtf8Flag(storedName)) {
    entry->Flags |= kFlagUtf8Names;
    putLe16(local + 6, static_cast<uint16_t>(getLe16(local + 6) | kFlagUtf8Names));
  }
  putLe16(local + 26, static_cast<uint16_t>(storedName.size()));
  entry->LocalExtraLength = localExtraLength;
  entry->LocalHeaderOffset = m_target->Position();
  writeToTarget(local, sizeof local);
  writeToTarget(storedName.data(), storedName.size());

  std::vector<uint8_t> piece(kCopyPiece);
  source.SetPosition(dataStart);
  for (int64_t left = length; left > 0;) {
    const size_t count = static_cast<size_t>(std::min<int64_t>(left, kCopyPiece));
    source.ReadBuffer(piece.data(), count);
    writeToTarget(piece.data(), count);
    left -= static_cast<int64_t>(count);
  }
  placeEntry(std::move(entry));
}

void TZipper::replaceArchiveFile() {
  const fs::path archive = fs::absolute(m_zipName);
  const std::string temporary = m_targetPath;
  std::error_code error;
  const fs::perms permissions = fs::status(archive, error).permissions();
  if (fs::absolute(temporary).parent_path() != archive.parent_path()) {
    // Built in TempPath: copied beside the archive first, so the last step
    // is a rename within one folder.
    std::string beside;
    try {
      auto copy = CreateTemporaryFile(archive.parent_path().string(), FlushFilesOnClose);
      beside = copy->path();
      m_targetPath = beside;
      TZipFileStream source(temporary, FileOpenMode::ReadArchive);
      std::vector<uint8_t> piece(kCopyPiece);
      while (const size_t count = source.Read(piece.data(), piece.size())) {
        if (copy->Write(piece.data(), count) != count) throw ENotEnoughRoom();
      }
      if (!(FlushFilesOnClose ? copy->Sync() : copy->Flush())) throw ENotEnoughRoom();
    } catch (const EZipError&) {
      error = std::make_error_code(std::errc::io_error);
    }
    std::error_code ignored;
    fs::remove(temporary, ignored);
    if (error)
      throw EZipError("Could not copy from " + temporary + " -> " + m_zipName);
  }
  if (permissions != fs::perms::unknown)
    fs::permissions(m_targetPath, permissions, error);
  fs::rename(m_targetPath, archive, error);
  if (error)
    throw EZipError("Could not copy from " + m_targetPath + " -> " + m_zipName);
}

}  // namespace brelune::zip
