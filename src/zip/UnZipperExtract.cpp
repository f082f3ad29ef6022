// The extractor: selection, destination paths, decoding with the CRC check,
// time stamps and attributes.
#include "Crc32.h"
#include "DosDateTime.h"
#include "EntryNames.h"
#include "ExtractReadAhead.h"
#include "ExtractedFile.h"
#include "LittleEndian.h"
#include "MaskMatch.h"
#include "Percent.h"
#include "TUnZipper.h"
#include "ZipExceptions.h"
#include "ZipRecords.h"

#include <algorithm>
#include <system_error>

namespace brelune::zip {

namespace fs = std::filesystem;

namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         match::LowerCaseAscii(text.substr(0, prefix.size())) == match::LowerCaseAscii(prefix);
}

// A stored path that is absolute, names a drive or climbs with ".." would
// put a file outside the destination folder. Names from DOS and Windows
// hosts already have "/" between folders; only their "x:" is a drive.
bool isUnsafePath(const std::string& path, bool dosHost) {
  if (path.empty()) return false;
  if (path[0] == '/') return true;
  if (dosHost && path.size() >= 2 && path[1] == ':') return true;
  size_t start = 0;
  while (start <= path.size()) {
    const size_t end = path.find('/', start);
    const std::string_view part =
        std::string_view(path).substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (part == "..") return true;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return false;
}

// Byte totals for progress; sizes read from an archive may be absurd.
int64_t addSaturated(int64_t total, int64_t size) {
  return (size > 0 && total > INT64_MAX - size) ? INT64_MAX : total + size;
}

bool isReadOnlyFile(const std::string& path) {
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  return !ec && fs::is_regular_file(st) && (st.permissions() & fs::perms::owner_write) == fs::perms::none;
}

// True when no folder between destination and folder (both as given) is a
// link that leads out of the destination. Folders not made yet are fine:
// they will be made as real folders.
bool folderStaysInside(const std::string& destination, const std::string& folder) {
  std::error_code ec;
  const fs::path base = fs::weakly_canonical(destination.empty() ? "." : destination, ec);
  if (ec) return false;
  const fs::path relative = fs::path(folder).lexically_relative(destination.empty() ? "." : destination);
  fs::path walked = destination.empty() ? fs::path(".") : fs::path(destination);
  for (const fs::path& part : relative) {
    if (part.empty() || part == ".") continue;
    walked /= part;
    const fs::file_status st = fs::symlink_status(walked, ec);
    if (ec || !fs::exists(st)) return true;
    if (!fs::is_symlink(st)) continue;
    const fs::path target = fs::weakly_canonical(walked, ec);
    if (ec) return false;
    const auto [baseEnd, targetAt] = std::mismatch(base.begin(), base.end(), target.begin(), target.end());
    if (baseEnd != base.end()) return false;
  }
  return true;
}

std::time_t fileTime(const std::string& path) {
  std::error_code ec;
  const auto t = fs::last_write_time(path, ec);
  if (ec) return 0;
  return std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(t));
}

}  // namespace

// Reads an entry's compressed data in pieces of at most 32 KiB, never past
// CompressedSize; a piece cut short by the end of the file is fatal.
class TUnZipper::EntrySource : public InflateSource {
 public:
  EntrySource(TUnZipper& owner, int64_t size) : m_owner(owner), m_left(size) {}
  size_t readCompressed(unsigned char* buffer, size_t capacity) override {
    if (m_left <= 0) return 0;
    const size_t n = static_cast<size_t>(
        std::min<int64_t>({static_cast<int64_t>(capacity), int64_t{kInflatePieceSize}, m_left}));
    m_owner.PumpMessages();
    if (m_owner.m_zipFile->Read(buffer, n) != n) throw EFatalUnzipError();
    m_left -= static_cast<int64_t>(n);
    return n;
  }

 private:
  TUnZipper& m_owner;
  int64_t m_left;
};

// Takes decoded pieces: checks them against the uncompressed size, writes
// them (unless only testing), updates the CRC and reports progress.
class TUnZipper::EntrySink : public InflateSink {
 public:
  EntrySink(TUnZipper& owner, int64_t uncompressedSize, ExtractedFile* file)
      : m_owner(owner), m_size(uncompressedSize), m_file(file) {}
  void writeDecoded(const unsigned char* data, size_t size) override {
    if (m_written + static_cast<int64_t>(size) > m_size) throw EBiggerThanUncompressed();
    if (m_file && !m_file->Write(data, size)) {
      m_writeFailed = true;
      throw ECantWriteUCF();
    }
    m_crc = Crc32Update(m_crc, data, size);
    m_written += static_cast<int64_t>(size);
    m_owner.m_bytesWritten = addSaturated(m_owner.m_bytesWritten, static_cast<int64_t>(size));
    if (m_owner.OnFilePercentDone) m_owner.OnFilePercentDone(&m_owner, Percent(m_written, m_size));
    if (m_owner.OnTotalPercentDone) {
      m_owner.OnTotalPercentDone(&m_owner, Percent(m_owner.m_bytesWritten, m_owner.m_totalBytes));
    }
  }
  uint32_t crc() const { return ~m_crc; }
  // The decoder takes a failure of the sink for bad data; this tells them apart.
  bool writeFailed() const { return m_writeFailed; }

 private:
  TUnZipper& m_owner;
  int64_t m_size;
  ExtractedFile* m_file;
  int64_t m_written = 0;
  uint32_t m_crc = kCrc32Initial;
  bool m_writeFailed = false;
};

std::string TUnZipper::EntryDestFolder(const TZipHeaderInfo& entry) const {
  if (isUnsafePath(entry.FullName(), IsDosHost(entry.VersionMadeBy)) || entry.FileName() == "..") {
    return {};
  }
  if (!RecreateDirs || entry.Directory().empty()) return m_destDir + "/";
  std::string path = entry.Directory();
  if (!m_rootDir.empty() && startsWithNoCase(path, m_rootDir)) path.erase(0, m_rootDir.size());
  return m_destDir + "/" + path;
}

int64_t TUnZipper::dataLimit(int64_t localHeaderOffset) const {
  const auto next =
      std::upper_bound(m_localHeaderOffsets.begin(), m_localHeaderOffsets.end(), localHeaderOffset);
  return next == m_localHeaderOffsets.end() ? m_endCentral.CentralOffset : *next;
}

int64_t TUnZipper::dataOffset(const TZipHeaderInfo& entry) {
  unsigned char header[kLocalHeaderFixedSize];
  m_zipFile->SetPosition(entry.LocalHeaderOffset);
  if (m_zipFile->Read(header, sizeof header) != sizeof header) throw EFatalUnzipError();
  const int64_t offset = EntryDataOffset(header, entry.LocalHeaderOffset, entry.CompressedSize,
                                         dataLimit(entry.LocalHeaderOffset));
  if (offset < 0) throw EOverlappingEntries();
  return offset;
}

void TUnZipper::skipEntry(TSkipReason reason, const std::string& fileName, int index,
                          const TZipHeaderInfo& entry) {
  bool retry = false;
  if (OnSkippingFile) OnSkippingFile(this, reason, fileName, index, retry);
  // Only a selected entry is in the total (with DoAll the others run too).
  // The total may have been capped: it never goes below 0 (nor overflows).
  if (entry.Selected) m_totalBytes = std::max<int64_t>(0, m_totalBytes - entry.UncompressedSize);
}

void TUnZipper::selectEntries() {
  m_totalBytes = 0;
  m_bytesWritten = 0;
  for (TZipHeaderInfo* entry : view()) {
    entry->Selected = DoAll;
    if (!entry->FileName().empty() || RecreateDirs) {
      const std::string name = entry->FullName();
      for (const std::string& mask : FilesList) {
        if (match::MaskMatches(mask, name)) {
          entry->Selected = true;
          break;
        }
      }
    }
    if (entry->FileName().empty() && !RecreateDirs) entry->Selected = false;
    if (entry->Selected) m_totalBytes = addSaturated(m_totalBytes, entry->UncompressedSize);
  }
}

void TUnZipper::openForOperation() {
  try {
    OpenAndLoad();
  } catch (const EIncompleteZip&) {
    CloseZipFile();
    if (!OnInCompleteZip) throw;
    OpenAndLoad();
  } catch (...) {
    CloseZipFile();
    DropDirectory();
    throw;
  }
}

// One extraction or test at a time: a handler that calls back into the
// component while it works gets nothing done. The archive stays open for the
// whole run and is closed at the end unless the caller asked to keep it open.
class TUnZipper::OperationScope {
 public:
  explicit OperationScope(TUnZipper& owner) : m_owner(owner) {
    if (m_owner.m_busy) return;
    m_owner.m_busy = true;
    try {
      m_owner.openForOperation();
    } catch (...) {
      m_owner.m_busy = false;
      throw;
    }
    m_keepZipOpen = m_owner.KeepZipOpen;
    m_owner.KeepZipOpen = true;
    m_active = true;
  }
  ~OperationScope() {
    if (!m_active) return;
    m_owner.KeepZipOpen = m_keepZipOpen;
    if (!m_owner.KeepZipOpen) m_owner.CloseZipFile();
    m_owner.m_busy = false;
  }
  OperationScope(const OperationScope&) = delete;
  OperationScope& operator=(const OperationScope&) = delete;

  bool active() const { return m_active; }

 private:
  TUnZipper& m_owner;
  bool m_keepZipOpen = false;
  bool m_active = false;
};

int TUnZipper::UnZip() {
  const OperationScope operation(*this);
  if (!operation.active()) return 0;
  int count = 0;
  try {
    std::error_code ec;
    if (!m_destDir.empty() && !fs::exists(m_destDir, ec)) fs::create_directories(m_destDir, ec);
    m_foldersInside.clear();
    m_createdModeFolder.clear();
    m_createdMode = -1;
    selectEntries();
    int selected = 0;
    for (const TZipHeaderInfo* entry : view()) selected += entry->Selected ? 1 : 0;
    bool stopNow = false;
    if (OnStartUnZipInfo) OnStartUnZipInfo(this, selected, m_totalBytes, stopNow);
    if (!stopNow && selected > 0) {
      const std::unique_ptr<ExtractReadAhead> readAhead = startReadAhead();
      m_readAhead = readAhead.get();
      struct Forget {
        ExtractReadAhead*& pointer;
        ~Forget() { pointer = nullptr; }
      } forget{m_readAhead};
      for (int i = 0; i < view().Count(); ++i) {
        if (DoAll || view().Items(i)->Selected) count += ExtractEntry(i);
      }
    }
  } catch (...) {
    if (OnUnZipComplete) OnUnZipComplete(this, count);
    FilesList.clear();
    throw;
  }
  if (OnUnZipComplete) OnUnZipComplete(this, count);
  FilesList.clear();
  return count;
}

bool TUnZipper::mayOverwrite(const TZipHeaderInfo& entry, int index, std::string& fileName) {
  std::error_code ec;
  if (OverwriteMode == TUZOverwriteMode::Always || !fs::exists(fileName, ec)) return true;
  switch (OverwriteMode) {
    case TUZOverwriteMode::Prompt:
      if (OnPromptForOverwrite) {
        bool overwrite = false;
        OnPromptForOverwrite(this, overwrite, index, fileName);
        return overwrite;
      }
      return Ask(ZipMessage::Kind::YesNo, "Replace existing file " + entry.FileName() + "?",
                 "File Exists Alert");
    case TUZOverwriteMode::ifNewer:
      return DosDateTimeToTime(entry.DosDateTime) > fileTime(fileName);
    case TUZOverwriteMode::ifOlder:
      return DosDateTimeToTime(entry.DosDateTime) < fileTime(fileName);
    default:
      return false;
  }
}

TUnZipper::Decoded TUnZipper::decodeEntry(const TZipHeaderInfo& entry, int64_t offset,
                                          EntrySink& sink) {
  m_zipFile->SetPosition(offset);
  EntrySource source(*this, entry.CompressedSize);
  try {
    switch (entry.CompressionMethod) {
      case kMethodStored: {
        unsigned char piece[kInflatePieceSize];
        while (size_t n = source.readCompressed(piece, sizeof piece)) sink.writeDecoded(piece, n);
        return Decoded::Completed;
      }
      case kMethodDeflated:
        return m_inflater->Inflate(source, sink) == InflateResult::Done ? Decoded::Completed
                                                                         : Decoded::Incomplete;
      default:
        Ask(ZipMessage::Kind::Error, "Unknown Compression Method", "Zip Error");
        return Decoded::Incomplete;
    }
  } catch (const EBiggerThanUncompressed&) {
    return Decoded::Incomplete;
  }
}

std::unique_ptr<ExtractReadAhead> TUnZipper::startReadAhead() {
  std::vector<ReadAheadJob> jobs;
  for (int i = 0; i < view().Count(); ++i) {
    const TZipHeaderInfo& entry = *view().Items(i);
    if (!(DoAll || entry.Selected) || entry.FileName().empty() || entry.IsEncrypted() ||
        !ExtractReadAhead::Eligible(entry.CompressionMethod, entry.UncompressedSize)) {
      continue;
    }
    jobs.push_back(ReadAheadJob{i, entry.LocalHeaderOffset, dataLimit(entry.LocalHeaderOffset),
                                entry.CompressedSize, entry.UncompressedSize,
                                entry.CompressionMethod});
  }
  if (jobs.empty()) return nullptr;
  return std::make_unique<ExtractReadAhead>(m_zipFile->Handle(), std::move(jobs));
}

TUnZipper::Decoded TUnZipper::decodeOrReplay(const TZipHeaderInfo& entry, int index,
                                             int64_t offset, EntrySink& sink) {
  const std::unique_ptr<ReadAheadResult> ahead = m_readAhead ? m_readAhead->Take(index) : nullptr;
  // A directory reloaded by an event handler meanwhile may have moved the
  // entry: what was read ahead is used only for the very same data.
  if (!ahead || ahead->dataOffset != offset || ahead->job.headerOffset != entry.LocalHeaderOffset ||
      ahead->job.compressedSize != entry.CompressedSize ||
      ahead->job.uncompressedSize != entry.UncompressedSize ||
      ahead->job.method != entry.CompressionMethod) {
    return decodeEntry(entry, offset, sink);
  }
  // The same pieces, in the same order, as the decoder handed them over.
  const unsigned char* at = ahead->bytes.data();
  for (const uint32_t size : ahead->pieceSizes) {
    PumpMessages();
    sink.writeDecoded(at, size);
    at += size;
  }
  if (ahead->failure) std::rethrow_exception(ahead->failure);
  return ahead->completed ? Decoded::Completed : Decoded::Incomplete;
}

void TUnZipper::setFileTimeAndAttributes(ExtractedFile& file, const std::string& folder,
                                         const TZipHeaderInfo& entry) {
  file.SetModificationTime(DosDateTimeToTime(entry.DosDateTime));
  if (!RetainAttributes) return;
  const uint32_t unixMode = entry.ExternalAttributes >> 16;
  if ((entry.VersionMadeBy >> 8) == 3 && (unixMode & kUnixTypeMask) == kUnixFileType) {
    // A Unix host's mode, without set-id and sticky bits. A new file gets
    // the same mode as the others of its folder (umask, default ACL): it is
    // read once per folder, and most entries need no change.
    const int mode = static_cast<int>(unixMode & 0777u);
    if (folder != m_createdModeFolder) {
      m_createdMode = file.Mode();
      m_createdModeFolder = folder;
    }
    if (mode != m_createdMode) file.SetMode(static_cast<mode_t>(mode));
  } else if (entry.ExternalAttributes & kDosReadOnly) {
    file.RemoveWritePermissions();
  }
}

std::optional<TSkipReason> TUnZipper::unsafeTarget(const std::string& fileName) const {
  std::error_code ec;
  const fs::file_status target = fs::symlink_status(fileName, ec);
  if (ec || !fs::exists(target)) return std::nullopt;  // nothing there yet
  // A link at the entry's own path is replaced by the rename, never followed.
  if (fs::is_symlink(target)) return std::nullopt;
  if (!fs::is_regular_file(target)) return TSkipReason::srNotAFile;
  if (fs::equivalent(m_zipName, fileName, ec) && !ec) return TSkipReason::srArchiveItself;
  return std::nullopt;
}

bool TUnZipper::writeEntryFile(const TZipHeaderInfo& entry, int index, int64_t offset,
                               const std::string& fileName) {
  std::optional<ExtractedFile> file;
  const std::string folder = fs::path(fileName).parent_path().string();
  try {
    file.emplace(folder);
  } catch (const EFOpenError&) {
    skipEntry(TSkipReason::srCreateError, fileName, index, entry);
    return false;
  }
  EntrySink sink(*this, entry.UncompressedSize, &*file);
  // An exception leaves with the file, which is then gone.
  decodeOrReplay(entry, index, offset, sink);
  if (sink.writeFailed() || (FlushFilesOnClose && !file->Sync())) throw ECantWriteUCF();
  if (sink.crc() != entry.CRC32) {
    file.reset();
    if (OnBadCRC) OnBadCRC(this, sink.crc(), entry.CRC32, index);
    return false;
  }
  setFileTimeAndAttributes(*file, folder, entry);
  if (!file->Publish(fileName)) {
    skipEntry(TSkipReason::srCreateError, fileName, index, entry);
    return false;
  }
  return true;
}

int TUnZipper::ExtractEntry(int index) {
  TZipHeaderInfo entry;
  entry.OEMNames = OEMConvert;
  entry.Assign(*view().Items(index));
  const std::string folder = EntryDestFolder(entry);
  if (folder.empty()) {
    skipEntry(TSkipReason::srUnsafePath, entry.FullName(), index, entry);
    return 0;
  }
  std::error_code ec;
  if (entry.FileName().empty()) {
    if (!folderStaysInside(m_destDir, folder)) {
      skipEntry(TSkipReason::srLinkOutside, folder, index, entry);
      return 0;
    }
    if (RecreateDirs && !fs::exists(folder, ec)) fs::create_directories(folder, ec);
    return 1;
  }
  const int64_t offset = dataOffset(entry);

  std::string fileName = folder + entry.FileName();
  bool skip = false;
  if (OnStartUnZip) OnStartUnZip(this, index, fileName, skip);
  if (skip) return 0;
  const std::string parent = fs::path(fileName).parent_path().string();
  if (!m_foldersInside.count(parent)) {
    if (!folderStaysInside(m_destDir, parent)) {
      skipEntry(TSkipReason::srLinkOutside, fileName, index, entry);
      return 0;
    }
    if (!parent.empty() && !fs::exists(parent, ec)) fs::create_directories(parent, ec);
    m_foldersInside.insert(parent);
  }

  if (entry.IsEncrypted()) {
    skipEntry(TSkipReason::srBadPassword, fileName, index, entry);
    return 0;
  }
  // Most targets of an extraction do not exist yet: one look at the path
  // spares the other checks.
  const fs::file_status existing = fs::symlink_status(fileName, ec);
  const bool targetExists = !ec && fs::exists(existing);
  if (const auto reason = targetExists ? unsafeTarget(fileName) : std::nullopt) {
    skipEntry(*reason, fileName, index, entry);
    return 0;
  }
  const std::string asked = fileName;
  if (!mayOverwrite(entry, index, fileName)) {
    skipEntry(TSkipReason::srNoOverwrite, fileName, index, entry);
    return 0;
  }
  // A read-only file is not replaced unless asked (the owner cannot write
  // it; a process running as root could, so the mode is looked at).
  if ((targetExists || fileName != asked) && isReadOnlyFile(fileName) && !ReplaceReadOnly) {
    skipEntry(TSkipReason::srCreateError, fileName, index, entry);
    return 0;
  }
  if (!writeEntryFile(entry, index, offset, fileName)) return 0;
  if (OnEndUnZip) OnEndUnZip(this, index, fileName);
  return 1;
}

int TUnZipper::TestArchive() {
  const OperationScope operation(*this);
  if (!operation.active()) return 0;
  int passed = 0;
  m_totalBytes = 0;
  m_bytesWritten = 0;
  for (TZipHeaderInfo* entry : view()) {
    entry->Selected = true;
    m_totalBytes = addSaturated(m_totalBytes, entry->UncompressedSize);
  }
  for (int i = 0; i < view().Count(); ++i) {
    const TZipHeaderInfo& entry = *view().Items(i);
    if (entry.FileName().empty()) {
      ++passed;
      continue;
    }
    if (entry.IsEncrypted()) {
      skipEntry(TSkipReason::srBadPassword, entry.FullName(), i, entry);
      continue;
    }
    EntrySink sink(*this, entry.UncompressedSize, nullptr);
    decodeEntry(entry, dataOffset(entry), sink);
    if (sink.crc() == entry.CRC32) {
      if (OnEndUnZip) OnEndUnZip(this, i, entry.FullName());
      ++passed;
    } else if (OnBadCRC) {
      OnBadCRC(this, sink.crc(), entry.CRC32, i);
    }
  }
  return passed;
}

}  // namespace brelune::zip
