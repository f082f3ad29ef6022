// The reader: settings, loading and caching the directory, recovery from the
// local headers.
#include "TUnZipper.h"

#include "ExtractReadAhead.h"
#include "ZipExceptions.h"
#include "ZipRecords.h"

#include <algorithm>
#include <cstring>
#include <system_error>

namespace brelune::zip {

namespace fs = std::filesystem;

namespace {

// Message processing is throttled: the user sees the same, the work is not slowed.
constexpr auto kPumpInterval = std::chrono::milliseconds(15);
// Recovery starts this far into an archive whose name ends in ".exe" (a
// self-extracting archive's program comes first).
constexpr int64_t kSelfExtractorSkip = 14000;
// The recovery scan calls PumpMessages only after it has moved on this many bytes.
constexpr int64_t kRecoverPumpBytes = 10240;

// The suffix must be given in lower case, since only the text is folded: "SETUP.EXE" matches
// ".exe".
bool endsWithNoCase(const std::string& text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  for (size_t i = 0; i < suffix.size(); ++i) {
    char c = text[text.size() - suffix.size() + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != suffix[i]) return false;
  }
  return true;
}

}  // namespace

// One inflater lives as long as the reader and is reused for every entry.
TUnZipper::TUnZipper() : m_inflater(std::make_unique<TInflater>()) {}

TUnZipper::~TUnZipper() = default;

void TUnZipper::SetZipName(const std::string& name) {
  // Paths are compared exactly: on a case-sensitive file system two names
  // that differ in case are two archives.
  if (name == m_zipName) return;
  m_zipName = name;
  // Dropping the directory, the saved date and the end record, and closing the file, makes the
  // next access open and load the new archive from scratch.
  DropDirectory();
  m_zipDate = {};
  m_endCentral.Clear();
  CloseZipFile();
}

void TUnZipper::SetDestDir(const std::string& folder) {
  m_destDir = folder;
  // Only one trailing slash is removed: "out/" becomes "out", "out//" becomes "out/" and "/"
  // becomes empty.
  if (!m_destDir.empty() && m_destDir.back() == '/') m_destDir.pop_back();
}

void TUnZipper::SetRootDir(const std::string& folder) {
  m_rootDir = folder;
  // For example, "docs" becomes "docs/".
  if (!m_rootDir.empty() && m_rootDir.back() != '/') m_rootDir += '/';
}

void TUnZipper::SetSortMode(TZipSortMode mode) {
  if (mode == m_sortMode) return;
  m_sortMode = mode;
  // The view is re-sorted from the entries already loaded, without reading the archive again. When
  // nothing is loaded yet, LoadDirectory builds the view later.
  if (m_directoryLoaded) BuildView();
}

// The name is assigned directly rather than through SetZipName, so the DropDirectory and
// CloseZipFile calls at the end are what make the next access reload the copied archive. Loaded
// entries and the open file are not copied.
void TUnZipper::Assign(const TUnZipper& s) {
  m_zipName = s.m_zipName;
  m_destDir = s.m_destDir;
  m_rootDir = s.m_rootDir;
  m_sortMode = s.m_sortMode;
  RecreateDirs = s.RecreateDirs;
  OverwriteMode = s.OverwriteMode;
  FilesList = s.FilesList;
  DoAll = s.DoAll;
  IncompleteZipMode = s.IncompleteZipMode;
  KeepZipOpen = s.KeepZipOpen;
  DoProcessMessages = s.DoProcessMessages;
  RetainAttributes = s.RetainAttributes;
  ReplaceReadOnly = s.ReplaceReadOnly;
  FlushFilesOnClose = s.FlushFilesOnClose;
  OEMConvert = s.OEMConvert;
  OnStartUnZipInfo = s.OnStartUnZipInfo;
  OnFilePercentDone = s.OnFilePercentDone;
  OnTotalPercentDone = s.OnTotalPercentDone;
  OnStartUnZip = s.OnStartUnZip;
  OnEndUnZip = s.OnEndUnZip;
  OnPromptForOverwrite = s.OnPromptForOverwrite;
  OnSkippingFile = s.OnSkippingFile;
  OnBadCRC = s.OnBadCRC;
  OnInCompleteZip = s.OnInCompleteZip;
  OnUnZipComplete = s.OnUnZipComplete;
  ProcessMessages = s.ProcessMessages;
  ShowMessage = s.ShowMessage;
  DropDirectory();
  CloseZipFile();
}

void TUnZipper::PumpMessages() {
  if (!DoProcessMessages || !ProcessMessages) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - m_lastPump < kPumpInterval) return;
  m_lastPump = now;
  ProcessMessages();
}

bool TUnZipper::Ask(ZipMessage::Kind kind, const std::string& text, const std::string& caption) {
  // Without a handler, every YesNo question is answered no.
  if (!ShowMessage) return false;
  return ShowMessage(ZipMessage{kind, text, caption});
}

void TUnZipper::OpenZipFile() {
  // The archive is opened only when it is not open already, so a file kept open by KeepZipOpen is
  // reused.
  if (!m_zipFile) m_zipFile = std::make_unique<TZipFileStream>(m_zipName, FileOpenMode::ReadArchive);
}

void TUnZipper::CloseZipFile() { m_zipFile.reset(); }

void TUnZipper::DropDirectory() {
  // The view goes first because it holds non-owning pointers to the items that m_entries owns.
  m_view.reset();
  m_entries.reset();
  m_directoryLoaded = false;
}

void TUnZipper::OpenAndLoad() {
  OpenZipFile();
  std::error_code ec;
  const fs::file_time_type date = fs::last_write_time(m_zipName, ec);
  // The directory is reloaded when it is not loaded, when the archive's date cannot be read, or
  // when the date has changed since the last load.
  if (m_directoryLoaded && !ec && date == m_zipDate) return;
  LoadDirectory();
}

void TUnZipper::LoadDirectory() {
  std::error_code ec;
  // The date is taken before reading, so a change made during or after the load triggers a reload
  // on the next access.
  m_zipDate = fs::last_write_time(m_zipName, ec);
  DropDirectory();
  m_entries = std::make_unique<TSortedZip>(TZipSortMode::ByNone, true, TDuplicates::dupError);

  bool found = m_endCentral.Locate(*m_zipFile);
  // Disk numbers above 999, a central directory that starts on a later disk than the end record's
  // disk, or a negative offset count as no end record.
  if (found && (m_endCentral.ThisDisk > 999 || m_endCentral.CentralStartDisk > 999 ||
                m_endCentral.ThisDisk < m_endCentral.CentralStartDisk ||
                m_endCentral.CentralOffset < 0)) {
    found = false;
  }
  bool recovered = false;
  if (!found) {
    TIncompleteZipMode mode = IncompleteZipMode;
    // The handler may change the mode for this load only; the IncompleteZipMode setting itself
    // stays as it is.
    if (OnInCompleteZip) OnInCompleteZip(this, mode);
    if (mode == TIncompleteZipMode::izAssumeNotAZip) throw ENotAZipFile();
    if (mode == TIncompleteZipMode::izAssumeMulti) throw EIncompleteZip();
    // Only izAssumeBad, or a value outside the three listed, reaches recovery.
    if (!Recover()) {
      CloseZipFile();
      DropDirectory();
      throw EBadZipFile();
    }
    recovered = true;
  } else if (m_endCentral.TotalEntries > 0) {
    m_zipFile->SetPosition(m_endCentral.CentralOffset);
  }
  // After recovery the stream stands where the scan stopped, and TotalEntries is the number of
  // recovered entries, so any central headers found there are merged in.
  readCentralHeaders(recovered);
  m_localHeaderOffsets.clear();
  m_localHeaderOffsets.reserve(static_cast<size_t>(m_entries->Count()));
  for (const TZipHeaderInfo* entry : *m_entries) m_localHeaderOffsets.push_back(entry->LocalHeaderOffset);
  // Sorting these offsets lets the local header that follows any entry be found.
  std::sort(m_localHeaderOffsets.begin(), m_localHeaderOffsets.end());
  m_directoryLoaded = true;
  // The view is built after m_directoryLoaded is set, from the complete entry list.
  BuildView();
}

bool TUnZipper::readOneCentralHeader(TZipHeaderInfo& entry, TZipHeaderInfo* previous) {
  TStream& stream = *m_zipFile;
  bool ok = entry.ReadCentralHeader(stream);
  // The retry happens only once and only when the previous entry declared extra bytes. The stream
  // goes back over those bytes and reads them as this header instead.
  if (!ok && previous && previous->CentralExtraLength != 0) {
    // The previous entry's extra length was wrong: take it as 0 and try again.
    stream.Seek(-static_cast<int64_t>(previous->CentralExtraLength), SeekOrigin::Current);
    previous->CentralExtraLength = 0;
    ok = entry.ReadCentralHeader(stream);
  }
  if (!ok) return false;
  if (entry.CentralExtraLength != 0) {
    std::string extra(entry.CentralExtraLength, '\0');
    // A short read cuts the extra field down to the bytes that actually arrived.
    extra.resize(stream.Read(extra.data(), extra.size()));
    entry.ApplyZip64Extra(reinterpret_cast<const unsigned char*>(extra.data()), extra.size());
  }
  // Skipping the comment leaves the stream at the next central header.
  stream.Seek(entry.FileCommentLength, SeekOrigin::Current);
  return true;
}

// True when two entries name the same local header: they would share their
// data (a zip bomb). In a one-part archive the disk numbers say nothing (a
// hostile archive varies them to pass as different entries).
bool TUnZipper::sharesLocalHeader(const std::vector<std::unique_ptr<TZipHeaderInfo>>& entries) const {
  // An end record on disk 0 means the archive has only one part.
  const bool onePart = m_endCentral.ThisDisk == 0;
  std::vector<std::pair<uint32_t, int64_t>> starts;
  starts.reserve(entries.size());
  for (const auto& entry : entries) {
    starts.emplace_back(onePart ? 0 : entry->DiskNumberStart, entry->LocalHeaderOffset);
  }
  std::sort(starts.begin(), starts.end());
  // Sorting puts equal pairs next to each other: offsets {0, 120, 120} report a shared header.
  return std::adjacent_find(starts.begin(), starts.end()) != starts.end();
}

void TUnZipper::readCentralHeaders(bool recovered) {
  if (!recovered) {
    // Read the whole directory, then sort it once: entries in any order
    // load in O(n log n).
    std::vector<std::unique_ptr<TZipHeaderInfo>> read;
    bool ok = true;
    // Reading stops at the first header that cannot be read even after the retry. The partial list
    // is then freed with its unique_ptrs, and recovery takes over.
    for (uint64_t n = 0; n < m_endCentral.TotalEntries && ok; ++n) {
      auto entry = std::make_unique<TZipHeaderInfo>();
      entry->OEMNames = OEMConvert;
      ok = readOneCentralHeader(*entry, read.empty() ? nullptr : read.back().get());
      if (ok) read.push_back(std::move(entry));
    }
    if (ok) {
      if (sharesLocalHeader(read)) {
        CloseZipFile();
        DropDirectory();
        throw EOverlappingEntries();
      }
      std::vector<TZipHeaderInfo*> items;
      items.reserve(read.size());
      for (const auto& entry : read) items.push_back(entry.get());
      m_entries->AddAll(items);  // no duplicate left: cannot throw
      // Ownership is released only after AddAll has returned, so nothing is owned twice; had
      // anything thrown before, the unique_ptrs would free the entries.
      for (auto& entry : read) entry.release();  // the list owns them now
      return;
    }
    if (!Recover()) {
      CloseZipFile();
      DropDirectory();
      throw EBadZipFile();
    }
  }
  // Recovered: the local headers give the entries; the central headers
  // found where recovery stopped give their values.
  TZipHeaderInfo* previous = nullptr;
  TZipHeaderInfo central;
  central.OEMNames = OEMConvert;
  for (uint64_t n = 0; n < m_endCentral.TotalEntries; ++n) {
    // A failing header ends the merge: entries already matched keep their central values, and the
    // others keep the values from their local headers.
    if (!readOneCentralHeader(central, previous)) return;  // the recovered list stands
    // A recovered entry takes the central values but keeps its recovered offset.
    int index = 0;
    TZipHeaderInfo probe;
    probe.LocalHeaderOffset = central.LocalHeaderOffset;
    probe.DiskNumberStart = 0;
    // Restoring the offset and setting disk 0 after Assign keeps the item's ByNone key unchanged,
    // so the sorted order stays valid.
    if (m_entries->Find(&probe, index)) {
      TZipHeaderInfo* match = m_entries->Items(index);
      const int64_t offset = match->LocalHeaderOffset;
      match->Assign(central);
      match->LocalHeaderOffset = offset;
      match->DiskNumberStart = 0;
      previous = match;
    } else {
      // Without a match, previous is null, so the extra-length retry is not applied to an item
      // that was not updated.
      previous = nullptr;
    }
  }
}

bool TUnZipper::Recover() {
  // A fresh list replaces any partial one from an earlier attempt.
  m_entries = std::make_unique<TSortedZip>(TZipSortMode::ByNone, true, TDuplicates::dupError);
  TStream& stream = *m_zipFile;
  const int64_t size = stream.Size();
  // For example, "SETUP.EXE" is scanned from byte 14000 and "data.zip" from byte 0.
  int64_t start = endsWithNoCase(m_zipName, ".exe") ? kSelfExtractorSkip : 0;

  // Find the first local signature followed by a plausible version needed.
  std::vector<unsigned char> window(64 * 1024);
  int64_t foundAt = -1;
  int64_t nextPump = start + kRecoverPumpBytes;
  while (foundAt < 0 && start + 6 <= size) {
    stream.SetPosition(start);
    const size_t got = stream.Read(window.data(), window.size());
    // Fewer than 6 bytes cannot hold the signature and the version byte tested after it.
    if (got < 6) break;
    for (size_t i = 0; i + 6 <= got; ++i) {
      if (window[i] == 0x50 && window[i + 1] == 0x4B && window[i + 2] == 0x03 &&
          window[i + 3] == 0x04 && window[i + 5] < 10) {
        foundAt = start + static_cast<int64_t>(i);
        break;
      }
    }
    // Consecutive windows overlap by 5 bytes, so a signature that straddles two windows is still
    // seen. A full window of 65536 bytes advances the scan by 65531.
    start += static_cast<int64_t>(got) - 5;
    if (start >= nextPump) {
      PumpMessages();
      nextPump = start + kRecoverPumpBytes;
    }
  }
  // With no signature anywhere, recovery fails and the caller throws EBadZipFile.
  if (foundAt < 0) return false;

  stream.SetPosition(foundAt);
  for (;;) {
    auto entry = std::make_unique<TZipHeaderInfo>();
    entry->OEMNames = OEMConvert;
    // The loop ends at the first place that does not read as a local header.
    if (!entry->ReadLocalHeader(stream)) break;
    if (entry->LocalExtraLength != 0) {
      std::string extra(entry->LocalExtraLength, '\0');
      extra.resize(stream.Read(extra.data(), extra.size()));
      entry->ApplyZip64Extra(reinterpret_cast<const unsigned char*>(extra.data()), extra.size());
    }
    // Sizes come from the file: compare before adding so a huge one cannot overflow.
    const int64_t here = stream.Position();
    const int64_t descriptor = entry->HasDescriptor() ? 16 : 0;
    const int64_t left = size - here;
    // The test is written as comparisons so that a huge stored size cannot overflow. For example,
    // with file size 1000 and here at 900, left is 100: a CompressedSize of 90 with a 16-byte
    // descriptor is past the end (16 ≥ 10), while 80 skips 96 bytes to 996.
    const bool pastEnd = entry->CompressedSize >= left || descriptor >= left - entry->CompressedSize;
    const int64_t skip = pastEnd ? 0 : entry->CompressedSize + descriptor;
    // The entry is listed even when its data runs past the end of the file.
    m_entries->Add(entry.release());
    if (pastEnd) {
      // Setting the position to the end makes CentralOffset equal the file size, so the merge that
      // follows finds no central headers to read.
      stream.SetPosition(size);
      break;
    }
    const int64_t next = here + skip;
    stream.SetPosition(next);
    PumpMessages();
  }
  // These values stand in for the end record: a single part, the central headers read from where
  // the scan stopped, and as many as were recovered.
  m_endCentral.ThisDisk = 0;
  m_endCentral.CentralOffset = stream.Position();
  m_endCentral.TotalEntries = static_cast<uint64_t>(m_entries->Count());
  return true;
}

void TUnZipper::BuildView() {
  m_view.reset();
  // For ByNone, m_entries is already in that order, so no view is built and view() falls back to
  // m_entries.
  if (m_sortMode == TZipSortMode::ByNone || !m_entries) return;
  // dupAccept is used because names, dates or sizes may repeat between entries.
  m_view = std::make_unique<TSortedZip>(m_sortMode, false, TDuplicates::dupAccept);
  m_view->AddAll(std::vector<TZipHeaderInfo*>(m_entries->begin(), m_entries->end()));
}

// Callers run OpenAndLoad first, so that m_entries is set.
const TSortedZip& TUnZipper::view() const { return m_view ? *m_view : *m_entries; }

int TUnZipper::Count() {
  OpenAndLoad();
  const int count = view().Count();
  // The directory stays cached after the close; the next call reopens the archive and reloads only
  // if its date has changed.
  if (!KeepZipOpen) CloseZipFile();
  return count;
}

const TZipHeaderInfo& TUnZipper::Entry(int index) {
  OpenAndLoad();
  // The archive is closed before the index check, so an out-of-range index still leaves the file
  // closed as KeepZipOpen asks.
  if (!KeepZipOpen) CloseZipFile();
  if (index < 0 || index >= view().Count()) throw EListError::indexOutOfRange(index);
  return *view().Items(index);
}

const TSortedZip& TUnZipper::Entries() {
  OpenAndLoad();
  if (!KeepZipOpen) CloseZipFile();
  return view();
}

std::string TUnZipper::ZipComment() {
  OpenAndLoad();
  // The comment is read from the file on every call and is not cached, so it must be read before
  // the archive is closed.
  std::string comment = m_endCentral.ReadComment(*m_zipFile);
  if (!KeepZipOpen) CloseZipFile();
  return comment;
}

}  // namespace brelune::zip
