/*
 * Builds a ZIP archive from FilesList, or rebuilds an existing one through prepareUpdate and
 * replaceArchiveFile. Zip first turns FilesList into plain paths, expanding masks and dropping
 * excluded, missing and, when freshening, unknown items. It then adds the items in order. Regular
 * files are queued ahead to a DeflatePipeline whose workers read and compress them, while this
 * thread takes each file's chunks in queue order. For each file it writes a local header with
 * placeholder CRC and size, then the data, then rewrites the header in place with the results.
 * Accepted entries collect in m_newEntries and m_nameIndex, and the central directory and end
 * record are written from them. Any exception removes the partial target and restores the saved
 * settings before it is rethrown.
 */
#include "TZipper.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <optional>
#include <system_error>
#include <thread>

#include <sys/stat.h>

#include "Crc32.h"
#include "DeflatePipeline.h"
#include "Deflater.h"
#include "DosAttributes.h"
#include "DosDateTime.h"
#include "EntryNames.h"
#include "ENotEnoughRoom.h"
#include "MaskMatch.h"
#include "Percent.h"
#include "TDirSearch.h"
#include "ZipRecords.h"

namespace brelune::zip {

namespace fs = std::filesystem;

namespace {

// Progress is reported after each piece of this much input of a stored
// file, and of a deflated one.
constexpr uint64_t kStoredProgressStep = 32768;
constexpr uint64_t kDeflatedProgressStep = 256 * 1024;

// For example, "a/b/c.txt" gives "c.txt". A path without a slash is returned whole, and one ending
// in "/" gives an empty string.
std::string namePart(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// For example, "a/b/c.txt" gives "a/b/", keeping the trailing slash. A path without a slash gives
// an empty string.
std::string folderPart(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A mask containing a slash is matched against the whole path; any other mask only against the
// part after the last slash.
bool matchesAny(const std::vector<std::string>& masks, const std::string& path) {
  for (const std::string& mask : masks) {
    const bool wholePath = mask.find('/') != std::string::npos;
    if (match::MaskMatches(mask, wholePath ? path : namePart(path)))
      return true;
  }
  return false;
}

uint32_t dosTimeOf(const fs::path& path) {
  std::error_code error;
  const fs::file_time_type written = fs::last_write_time(path, error);
  // When the file's time cannot be read, the current time is used.
  if (error)
    return TimeToDosDateTime(std::time(nullptr));
  // The file clock is converted to the system clock, and the result is cast to the system clock's
  // duration so to_time_t accepts it.
  const auto systemTime = std::chrono::file_clock::to_sys(written);
  return TimeToDosDateTime(std::chrono::system_clock::to_time_t(
      std::chrono::time_point_cast<std::chrono::system_clock::duration>(systemTime)));
}

// A file this large may not fit the 32-bit size fields once deflated (a
// stored deflate block adds 5 bytes per 64 KB), so its local header holds
// the ZIP64 field from the start and keeps its length when rewritten.
bool needsZip64LocalHeader(int64_t fileSize, int64_t headerOffset) {
  // 0xFFFFFFFF >> 10 is 4194303, so the threshold is 4294967295 - 4194303 - 65536 = 4290707456
  // bytes. That margin is wider than the 5-bytes-per-64-KB growth of stored blocks.
  constexpr int64_t kLimit = 0xFFFFFFFFll;
  return fileSize >= kLimit - (kLimit >> 10) - 65536 || headerOffset >= kLimit;
}

// What a path names, links followed, with its size: one system call where
// a status and a size would take two.
struct PathFacts {
  // The type from stat (links followed) with the mode's low 12 permission bits.
  fs::file_status status;
  // st_size as stat gave it, for the progress total.
  int64_t size = 0;
};

// stat follows links. ENOENT and ENOTDIR give not_found and any other error gives none, so
// fs::exists is false for both. Kinds not listed below stay unknown.
PathFacts factsOf(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0)
    return {fs::file_status(errno == ENOENT || errno == ENOTDIR ? fs::file_type::not_found : fs::file_type::none), 0};
  fs::file_type type = fs::file_type::unknown;
  if (S_ISREG(info.st_mode))
    type = fs::file_type::regular;
  else if (S_ISDIR(info.st_mode))
    type = fs::file_type::directory;
  else if (S_ISFIFO(info.st_mode))
    type = fs::file_type::fifo;
  else if (S_ISSOCK(info.st_mode))
    type = fs::file_type::socket;
  else if (S_ISCHR(info.st_mode))
    type = fs::file_type::character;
  else if (S_ISBLK(info.st_mode))
    type = fs::file_type::block;
  // The 07777 mask keeps setuid, setgid and sticky along with the rwx bits.
  return {fs::file_status(type, static_cast<fs::perms>(info.st_mode & 07777)), static_cast<int64_t>(info.st_size)};
}

// If absolute fails, the given path is only normalized lexically. Links are never resolved, so two
// paths are compared as text.
std::string absoluteNormal(const std::string& path) {
  std::error_code error;
  const fs::path absolute = fs::absolute(path, error);
  return (error ? fs::path(path) : absolute).lexically_normal().string();
}

}  // namespace

TZipper::TZipper() = default;
TZipper::~TZipper() = default;

void TZipper::SetPackLevel(int level) {
  // Levels below 0 become 0 and levels above 9 become 9. Level 0 makes examine store every file.
  m_packLevel = std::clamp(level, 0, 9);
}

// Turning paths off also turns off volumes and relative paths. Turning paths on leaves them as
// they are.
void TZipper::SetStorePaths(bool storePaths) {
  if (storePaths == m_storePaths)
    return;
  m_storePaths = storePaths;
  if (!storePaths) {
    m_storeVolumes = false;
    m_relativePaths = false;
  }
}

// Relative paths turn on both stored paths and recursion. Turning relative paths off changes
// nothing else.
void TZipper::SetRelativePaths(bool relativePaths) {
  if (relativePaths == m_relativePaths)
    return;
  m_relativePaths = relativePaths;
  if (relativePaths) {
    m_storePaths = true;
    m_recurse = true;
  }
}

void TZipper::SetStoreVolumes(bool storeVolumes) {
  if (storeVolumes == m_storeVolumes)
    return;
  m_storeVolumes = storeVolumes;
  if (storeVolumes)
    m_storePaths = true;
}

void TZipper::SetZipName(const std::string& name) {
  if (name == m_zipName)
    return;
  TUnZipper::SetZipName(name);
}

// Copies the base state, then every setting and handler. Working state such as m_busy, the target
// and the pipeline is not copied.
void TZipper::Assign(const TZipper& source) {
  TUnZipper::Assign(source);
  m_packLevel = source.m_packLevel;
  m_recurse = source.m_recurse;
  m_storePaths = source.m_storePaths;
  m_relativePaths = source.m_relativePaths;
  m_storeVolumes = source.m_storeVolumes;
  Dispose = source.Dispose;
  ZipAction = source.ZipAction;
  TempPath = source.TempPath;
  SkipIfArchiveBitNotSet = source.SkipIfArchiveBitNotSet;
  ResetArchiveBitOnZip = source.ResetArchiveBitOnZip;
  ExcludeList = source.ExcludeList;
  NoCompressList = source.NoCompressList;
  AddDirEntriesOnRecurse = source.AddDirEntriesOnRecurse;
  Threads = source.Threads;
  OpenFileToPack = source.OpenFileToPack;
  OnStartZip = source.OnStartZip;
  OnStartZipInfo = source.OnStartZipInfo;
  OnEndZip = source.OnEndZip;
  OnDisposeFile = source.OnDisposeFile;
  OnNoSuchFile = source.OnNoSuchFile;
  OnZipComplete = source.OnZipComplete;
  OnUpdate = source.OnUpdate;
  OnRecursingFile = source.OnRecursingFile;
}

// With relative paths, a folder under m_rootDir loses that prefix: root "/home/u/" and
// "/home/u/docs/a.txt" give "docs/". The match is a plain text prefix.
std::string TZipper::StoredFolder(const std::string& fileName) const {
  std::string path = folderPart(fileName);
  if (path.empty())
    return path;
  if (m_relativePaths && !m_rootDir.empty() && path.compare(0, m_rootDir.size(), m_rootDir) == 0)
    return path.substr(m_rootDir.size());
  // A stored name never starts at the root: with no drive or share to keep
  // here, StoreVolumes changes nothing, and an absolute name would be
  // refused by careful extractors.
  if (path[0] == '/')
    path.erase(0, 1);
  return path;
}

std::string TZipper::StoredName(const std::string& item) const {
  // A folder item such as "a/b/" has an empty name part, so its stored name is just its folder, or
  // empty when paths are not stored.
  const bool isFolder = !item.empty() && item.back() == '/';
  std::string name = isFolder ? std::string() : namePart(item);
  if (m_storePaths)
    name = StoredFolder(item) + name;
  return name;
}

// Returns the number of entries written, or 0 at once when the archive name is blank.
int TZipper::Zip() {
  const auto notBlank = [](const std::string& text) {
    return text.find_first_not_of(" \t\r\n") != std::string::npos;
  };
  if (!notBlank(m_zipName))
    return 0;

  m_busy = true;
  m_count = 0;
  // KeepZipOpen and the sort mode are saved here; finish restores them on both the success and the
  // failure path.
  const TZipSortMode savedSortMode = m_sortMode;
  const bool savedKeepZipOpen = KeepZipOpen;
  KeepZipOpen = true;
  m_sortMode = TZipSortMode::ByNone;
  m_disposeList.clear();
  m_targetPath.clear();

  // Runs on every exit after setup. It restores the saved settings, rebuilds the view, closes the
  // archive unless it was kept open before, and clears FilesList.
  auto finish = [&] {
    m_newEndCentral.reset();
    m_nameIndex.clear();
    m_sortMode = savedSortMode;
    BuildView();
    KeepZipOpen = savedKeepZipOpen;
    if (!KeepZipOpen)
      CloseZipFile();
    m_busy = false;
    FilesList.clear();
  };

  try {
    std::error_code error;
    // An error while testing for the archive counts as "does not exist", so a new archive is
    // created.
    m_updating = fs::exists(m_zipName, error);
    // The existing directory is loaded before expandFilesList, which collects its names for
    // freshening.
    if (m_updating && ZipAction == TZipAction::zaFreshen)
      OpenAndLoad();  // freshening compares the files with the archive's entries
    if (!FilesList.empty())
      expandFilesList();

    DeflatePipeline::Settings settings;
    settings.threads = threadCount();
    settings.level = m_packLevel;
    m_pipeline = std::make_unique<DeflatePipeline>(
        settings, OpenFileToPack ? OpenFileToPack : PackedFileOpener(OpenPackedFile));
    m_newEntries = std::make_unique<TSortedZip>(TZipSortMode::ByNone, true, TDuplicates::dupError);
    m_nameIndex.clear();
    m_newEndCentral = std::make_unique<TEndCentral>();
    if (m_updating) {
      prepareUpdate();
    } else {
      createTarget(m_zipName);
      if (m_endCentral.CommentChanged)
        m_newEndCentral->SetZipComment(m_endCentral.ZipComment);
    }

    // The callback can cancel before any entry is written. The throw reaches the catch below,
    // which removes the target.
    if (!FilesList.empty() && OnStartZipInfo) {
      bool stopNow = false;
      OnStartZipInfo(this, static_cast<int>(FilesList.size()), m_bytesToRead, *m_newEndCentral, stopNow);
      if (stopNow)
        throw EUserCanceled("User canceled Zip operation");
    }
    m_ahead.clear();
    m_aheadEnd = 0;
    // m_ahead holds the candidates for items index up to m_aheadEnd - 1, in order, so its front
    // always belongs to FilesList[index].
    for (size_t index = 0; index < FilesList.size(); ++index) {
      lookAhead(index);
      const Candidate candidate = m_ahead.front();
      m_ahead.pop_front();
      addFileEntry(FilesList[index], candidate);
      std::string().swap(FilesList[index]);  // a long list's names are not all kept until the end
    }
    // The workers stop before the central directory is written.
    m_pipeline.reset();
    writeCentralDirectory();
    // A failed Sync or Flush is reported as a full disk.
    if (!(FlushFilesOnClose ? m_target->Sync() : m_target->Flush()))
      throw ENotEnoughRoom();
    m_target.reset();
    // For an update, the old archive is closed and its directory dropped before replaceArchiveFile
    // runs.
    if (m_updating) {
      CloseZipFile();
      DropDirectory();
      replaceArchiveFile();
    }
    m_targetPath.clear();
  } catch (...) {
    // The pipeline is reset before the candidates, the target and the entries are freed.
    m_pipeline.reset();  // the workers stop before anything else goes
    m_ahead.clear();
    m_target.reset();
    m_newEntries.reset();
    // m_targetPath is set only by createTarget and cleared after success, so only a target made by
    // this run is deleted.
    if (!m_targetPath.empty()) {
      std::error_code ignored;
      fs::remove(m_targetPath, ignored);
    }
    finish();
    throw;
  }

  // Sources are removed only after the archive is complete. OnDisposeFile can keep a file, and
  // removal errors are ignored.
  if (Dispose) {
    for (const std::string& file : m_disposeList) {
      bool skip = false;
      if (OnDisposeFile)
        OnDisposeFile(this, file, skip);
      std::error_code ignored;
      if (!skip)
        fs::remove(file, ignored);
    }
  }
  // The new entries and end record become this object's loaded directory, so the archive does not
  // have to be read again.
  m_entries = std::move(m_newEntries);
  m_endCentral = *m_newEndCentral;
  m_directoryLoaded = true;
  std::error_code error;
  m_zipDate = fs::last_write_time(m_zipName, error);
  if (OnTotalPercentDone)
    OnTotalPercentDone(this, 100);
  const int count = m_count;
  finish();
  if (OnZipComplete)
    OnZipComplete(this, count);
  return count;
}

// Names collected from the archive let freshening keep only items already in it. Bytes of regular
// files are totalled for total progress.
void TZipper::expandFilesList() {
  m_bytesToRead = 0;
  m_bytesRead = 0;
  m_currentNames.clear();
  if (ZipAction == TZipAction::zaFreshen && m_entries) {
    for (const TZipHeaderInfo* entry : *m_entries)
      m_currentNames.insert(entry->FullName());
  }
  std::vector<std::string> masks;
  std::vector<std::string> kept;
  kept.reserve(FilesList.size());
  for (std::string& item : FilesList) {  // each taken over, not copied
    if (!item.empty() && item.back() == '/') {
      kept.push_back(std::move(item));
      continue;
    }
    // An item without a folder is taken from m_rootDir: "a.txt" becomes m_rootDir + "a.txt".
    if (item.find('/') == std::string::npos)
      item = m_rootDir + item;
    const PathFacts facts = factsOf(item);
    const fs::file_status& status = facts.status;
    // A name with wildcard characters is a mask unless such a file exists:
    // those characters are legal in file names here.
    if (match::HasWildcards(item) && !fs::exists(status)) {
      masks.push_back(item);
      continue;
    }
    if (matchesAny(ExcludeList, item))
      continue;
    // A missing item is reported through OnNoSuchFile and then dropped.
    if (!fs::exists(status)) {
      if (OnNoSuchFile)
        OnNoSuchFile(this, item);
      continue;
    }
    if (ZipAction == TZipAction::zaFreshen && !isInCurrentDirectory(item))
      continue;
    // Only regular files add to the total. Folders and other kinds stay in the list but add
    // nothing.
    if (fs::is_regular_file(status))
      m_bytesToRead += facts.size;
    kept.push_back(std::move(item));
  }
  FilesList = std::move(kept);
  // Masks are expanded last, so the files they find are appended after the plain items.
  for (const std::string& mask : masks)
    expandMask(mask);
}

// A leading '|' turns recursion off and a leading '>' turns it on; otherwise m_recurse decides.
void TZipper::expandMask(const std::string& item) {
  bool recurse = m_recurse;
  std::string mask = item;
  if (mask[0] == '|') {
    recurse = false;
    mask.erase(0, 1);
  } else if (mask[0] == '>') {
    recurse = true;
    mask.erase(0, 1);
  }
  std::string folder = folderPart(mask);
  std::string nameMask = namePart(mask);
  // An item given without folder got the root folder in front of it.
  if (folder.empty())
    folder = m_rootDir;
  std::error_code error;
  // A plain folder that is not a directory yields nothing. A folder with wildcards is passed on to
  // TDirSearch as it is.
  if (!match::HasWildcards(folder) && !folder.empty() && !fs::is_directory(folder, error))
    return;
  if (nameMask == "*.*")
    nameMask = "*";

  // Computed once, so a found file whose absolute normal path is the archive's is skipped and the
  // archive never packs itself.
  const std::string archive = absoluteNormal(m_zipName);
  TDirSearch search(folder, recurse, nameMask);
  for (std::string found = search.Next(); !found.empty(); found = search.Next()) {
    if (OnRecursingFile)
      OnRecursingFile(this, found);
    if (found.back() == '/') {
      // Folders found by the search become entries only when recursing and AddDirEntriesOnRecurse
      // is set.
      if (recurse && AddDirEntriesOnRecurse)
        FilesList.push_back(found);
      continue;
    }
    if (matchesAny(ExcludeList, found))
      continue;
    PumpMessages();
    if (absoluteNormal(found) == archive)
      continue;
    if (ZipAction == TZipAction::zaFreshen && !isInCurrentDirectory(found))
      continue;
    // The size is added for total progress, and a file whose size cannot be read is left out.
    m_bytesToRead += static_cast<int64_t>(fs::file_size(found, error));
    if (error)
      continue;
    FilesList.push_back(found);
  }
}

// Compares the stored name this item would get with the names collected from the archive.
bool TZipper::isInCurrentDirectory(const std::string& item) const {
  return m_currentNames.count(StoredName(item)) != 0;
}

void TZipper::createTarget(const std::string& path) {
  // m_targetPath is set only after the stream has opened, so a failed open leaves nothing for the
  // catch to delete.
  m_target = std::make_unique<TZipFileStream>(path, FileOpenMode::CreateArchive, FlushFilesOnClose);
  m_targetPath = path;
}

// A positive Threads is used as it is. Otherwise the hardware count is used, and at least 1 when
// hardware_concurrency returns 0.
int TZipper::threadCount() const {
  if (Threads > 0)
    return Threads;
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// Takes the item's status and queues a regular file for the workers.
TZipper::Candidate TZipper::examine(const std::string& item) {
  // The default candidate is not queued. Folders return at once, and other non-regular items are
  // not queued either, so addFileEntry turns them away.
  Candidate candidate;
  if (item.back() == '/')
    return candidate;
  std::error_code error;
  candidate.status = fs::status(item, error);
  if (fs::is_regular_file(candidate.status)) {
    // A file is stored when the level is 0 or NoCompressList matches. Files enter the queue in
    // FilesList order, which addFileEntry relies on because it always takes the first queued file.
    candidate.stored = m_packLevel == 0 || matchesAny(NoCompressList, item);
    m_pipeline->enqueue(item, candidate.stored ? PackMethod::Store : PackMethod::Deflate);
    candidate.queued = true;
  }
  return candidate;
}

// Looks at FilesList[index] and the items after it, queueing enough files
// ahead to keep every worker busy (the pipeline bounds what they read).
void TZipper::lookAhead(size_t index) {
  // For example, a window of 4 allows up to 8 queued files and 16 examined items ahead. The first
  // condition makes sure item index itself is examined even when those limits are reached.
  const size_t queueLimit = 2 * static_cast<size_t>(m_pipeline->window());
  const size_t itemLimit = 4 * static_cast<size_t>(m_pipeline->window());
  while (m_aheadEnd <= index ||
         (m_aheadEnd < FilesList.size() && m_ahead.size() < itemLimit && m_pipeline->queuedCount() < queueLimit)) {
    m_ahead.push_back(examine(FilesList[m_aheadEnd]));
    ++m_aheadEnd;
  }
}

bool TZipper::addFileEntry(const std::string& fileName) {
  // Adds one item without look-ahead: examine queues it and it is taken at once, so m_pipeline
  // must exist.
  return addFileEntry(fileName, examine(fileName));
}

bool TZipper::addFileEntry(const std::string& fileName, const Candidate& candidate) {
  // A queued file leaves the queue however its turn ends; what the workers
  // read of it is dropped unless it was written.
  struct Release {
    // Null for an unqueued candidate, so nothing is released for folders and non-regular items.
    DeflatePipeline* pipeline;
    ~Release() {
      if (pipeline != nullptr)
        pipeline->releaseFirst();
    }
  } release{candidate.queued ? m_pipeline.get() : nullptr};
  const auto pump = [this] { PumpMessages(); };

  auto entry = std::make_unique<TZipHeaderInfo>();
  entry->OEMNames = OEMConvert;
  const bool isFolder = fileName.back() == '/';
  int64_t size = 0;
  std::error_code error;
  fs::file_status status = candidate.status;
  if (isFolder) {
    // The trailing slash is removed before stat; "/" alone stays as it is.
    const std::string folder = fileName.size() > 1 ? fileName.substr(0, fileName.size() - 1) : fileName;
    status = fs::status(folder, error);
    if (fs::is_directory(status)) {
      entry->DosDateTime = dosTimeOf(folder);
      entry->ExternalAttributes = DosAttributesOf(folder, status);
    } else {
      entry->DosDateTime = TimeToDosDateTime(std::time(nullptr));
    }
    entry->CRC32 = 0;
    entry->CompressionMethod = kMethodStored;
  } else {
    if (!candidate.queued)
      return false;  // not a regular file
    entry->ExternalAttributes = DosAttributesOf(fileName, status);
    // openFirst calls pump while it waits. Null means the file could not be opened; OnSkippingFile
    // can ask for a retry, and without one the file is skipped.
    PackedFile* file = m_pipeline->openFirst(pump);
    while (file == nullptr) {
      bool retry = false;
      if (OnSkippingFile)
        OnSkippingFile(this, TSkipReason::srFileOpenError, fileName, -1, retry);
      if (!retry)
        return false;
      file = m_pipeline->reopenFirst();
    }
    entry->DosDateTime = TimeToDosDateTime(file->modified());
    // A negative size is taken as 0.
    size = std::max<int64_t>(file->size(), 0);
    entry->UncompressedSize = size;
  }

  entry->SetFileName(isFolder ? std::string() : namePart(fileName));
  entry->LocalHeaderOffset = m_target->Position();
  entry->InternalAttributes = 2;
  entry->DiskNumberStart = 0;
  if (m_storePaths)
    entry->SetDirectory(StoredFolder(fileName));
  // Without stored paths a folder entry has an empty name and is dropped.
  if (entry->FullName().empty())
    return false;  // a folder entry needs its folder stored
  if (NeedsUnixName(entry->FullName())) {
    // Stored with host Unix: the high 16 bits of the attributes carry the
    // file type and mode, which Unix extractors apply.
    const uint32_t type = isFolder ? kUnixFolderType : kUnixFileType;
    // error is set only by the folder's status call above, so files always use their own mode. A
    // folder whose status failed gets 0755.
    const auto mode = static_cast<uint32_t>(status.permissions() & fs::perms::mask) & 07777u;
    entry->ExternalAttributes |= (type | (error ? (isFolder ? 0755u : 0644u) : mode)) << 16;
  }

  // A second file with the same stored name is skipped. Its size leaves the total so that total
  // progress can still reach 100.
  if (isNameTaken(entry->FullName())) {
    bool unused = false;
    if (OnSkippingFile)
      OnSkippingFile(this, TSkipReason::srNoOverwrite, fileName, -1, unused);
    m_bytesToRead -= size;
    return false;
  }
  bool skip = false;
  if (OnStartZip)
    OnStartZip(this, fileName, *entry, skip);
  // After a skip the next files are likely skipped too (an abandon): they
  // are not read ahead until a file is added again.
  if (candidate.queued)
    m_pipeline->setReadAhead(!skip);
  if (skip) {
    m_bytesToRead -= size;
    return false;
  }

  // A file that cannot be read from its start is left out before anything
  // of it is written; one that fails further on fails the archive (below).
  std::optional<PackedChunk> firstChunk;
  if (!isFolder) {
    try {
      // An EFReadError on the first chunk skips the file before any header is written. Other
      // exceptions leave this method and fail the whole Zip.
      firstChunk = m_pipeline->takeChunk(pump);
    } catch (const EFReadError&) {
      bool unused = false;
      if (OnSkippingFile)
        OnSkippingFile(this, TSkipReason::srReadError, fileName, -1, unused);
      m_bytesToRead -= size;
      return false;
    }
  }

  // Decided before the first write, so the rewritten header has the same ZIP64 layout.
  entry->Zip64Local = needsZip64LocalHeader(size, entry->LocalHeaderOffset);
  if (!isFolder) {
    // Placeholders: the first local header goes out with CRC all ones and compressed size 0, and
    // is rewritten after packing.
    entry->CRC32 = 0xFFFFFFFF;
    entry->CompressedSize = 0;
  }
  // writeHeader turns a stream error into ENotEnoughRoom.
  writeHeader([&] { entry->WriteLocalHeader(*m_target); });
  if (isFolder) {
    if (OnEndZip)
      OnEndZip(this, fileName, 0, 0, 0);
    acceptEntry(std::move(entry), fileName);
    return true;
  }

  packFile(*entry, candidate.stored, std::move(*firstChunk));
  const int64_t end = m_target->Position();
  // The header is rewritten at its own offset with the final CRC, sizes and method, and the
  // position is set back to the end of the data.
  writeHeader([&] {
    m_target->SetPosition(entry->LocalHeaderOffset);
    entry->WriteLocalHeader(*m_target);
    m_target->SetPosition(end);
  });
  if (OnEndZip)
    OnEndZip(this, fileName, entry->UncompressedSize, entry->CompressedSize, m_target->Size());
  acceptEntry(std::move(entry), fileName);
  return true;
}

// Writes the file's chunks as the workers finish them, in order, starting
// with the first, already taken.
void TZipper::packFile(TZipHeaderInfo& entry, bool stored, PackedChunk firstChunk) {
  // size comes from the opened file. read counts the input actually taken, and it becomes
  // UncompressedSize.
  const int64_t size = entry.UncompressedSize;
  int64_t read = 0;
  uint64_t written = 0;
  uint32_t crcRegister = kCrc32Initial;
  bool first = true;
  for (bool last = false; !last;) {
    // Chunks arrive in file order; the first was already taken by addFileEntry.
    const PackedChunk chunk = first ? std::move(firstChunk) : m_pipeline->takeChunk([this] { PumpMessages(); });
    // Only the first chunk of a deflated file sets the level flags, the text hint and the method.
    // A chunk the pipeline marks stored gives the entry the stored method.
    if (first && !stored) {
      entry.Flags |= Deflater::levelFlags(m_packLevel);
      entry.InternalAttributes = chunk.looksLikeText ? 1 : 0;
      entry.CompressionMethod = chunk.stored ? kMethodStored : kMethodDeflated;
    }
    first = false;
    writeChunk(chunk, stored, read, size);
    written += chunk.data.size();
    // Each chunk carries the running CRC register. The last one, complemented, is the file's CRC.
    crcRegister = chunk.crcRegister;
    last = chunk.last;
  }
  // A file stored by choice always has the stored method and a text hint of 0.
  if (stored) {
    entry.CompressionMethod = kMethodStored;
    entry.InternalAttributes = 0;
  }
  entry.CompressedSize = static_cast<int64_t>(written);
  entry.UncompressedSize = read;
  entry.CRC32 = ~crcRegister;
}

// Writes a chunk in pieces, each followed by the progress of its share of
// the input.
void TZipper::writeChunk(const PackedChunk& chunk, bool stored, int64_t& fileBytesRead, int64_t fileSize) {
  // For example, a deflated chunk with 600 KB of input and 200 KB of output makes 3 pieces. Input
  // ends at 256 KB, 512 KB and 600 KB; output ends at about 85.3 KB, 170.7 KB and exactly 200 KB.
  const uint64_t step = stored ? kStoredProgressStep : kDeflatedProgressStep;
  const uint64_t input = chunk.inputSize;
  const uint64_t output = chunk.data.size();
  // Empty input still makes one piece, and because that piece is the last, no division by zero
  // happens.
  const uint64_t pieces = std::max<uint64_t>(1, (input + step - 1) / step);
  uint64_t inputDone = 0;
  uint64_t outputDone = 0;
  for (uint64_t piece = 1; piece <= pieces; ++piece) {
    const uint64_t inputEnd = std::min(input, piece * step);
    // The last piece takes all the remaining output, so rounding never loses a byte.
    const uint64_t outputEnd = piece == pieces ? output : output * inputEnd / input;
    if (outputEnd > outputDone)
      writeToTarget(chunk.data.data() + outputDone, outputEnd - outputDone);
    fileBytesRead += static_cast<int64_t>(inputEnd - inputDone);
    m_bytesRead += static_cast<int64_t>(inputEnd - inputDone);
    reportProgress(fileBytesRead, fileSize);
    inputDone = inputEnd;
    outputDone = outputEnd;
  }
}

void TZipper::writeToTarget(const void* data, size_t count) {
  // A short write is reported as a full disk, and messages are pumped after each piece.
  if (m_target->Write(data, count) != count)
    throw ENotEnoughRoom();
  PumpMessages();
}

// Headers go straight to the stream, which throws a stream error when a
// write does not complete: for the archive that means a full disk.
void TZipper::writeHeader(const std::function<void()>& write) {
  try {
    write();
  } catch (const EStreamError&) {
    throw ENotEnoughRoom();
  }
}

void TZipper::acceptEntry(std::unique_ptr<TZipHeaderInfo> entry, const std::string& fileName) {
  ++m_count;
  // Folders are counted but never disposed of.
  if (Dispose && fileName.back() != '/')
    m_disposeList.push_back(fileName);
  placeEntry(std::move(entry));
}

void TZipper::placeEntry(std::unique_ptr<TZipHeaderInfo> entry) {
  // Both counts in the new end record go up by one for each entry.
  ++m_newEndCentral->TotalEntries;
  ++m_newEndCentral->EntriesThisDisk;
  m_nameIndex.add(entry.get());
  m_newEntries->Add(entry.release());
}

void TZipper::writeCentralDirectory() {
  TEndCentral& end = *m_newEndCentral;
  // The central directory starts right after the last entry's data.
  end.CentralOffset = m_target->Position();
  end.CentralStartDisk = 0;
  writeHeader([&] {
    // Entries are written in m_newEntries order, and each records where its central header began.
    for (TZipHeaderInfo* entry : *m_newEntries) {
      entry->CentralHeaderOffset = m_target->Position();
      entry->WriteCentralHeader(*m_target);
    }
  });
  // The directory's size is the distance the position moved while writing it.
  end.CentralSize = static_cast<uint64_t>(m_target->Position() - end.CentralOffset);
  end.ThisDisk = 0;
  writeHeader([&] { end.Write(*m_target); });
}

bool TZipper::isNameTaken(const std::string& name) const {
  return m_nameIndex.contains(name);
}

// Both percentages come from Percent: this file's bytes against its size, and all bytes against
// m_bytesToRead.
void TZipper::reportProgress(int64_t fileBytesRead, int64_t fileSize) {
  if (OnFilePercentDone)
    OnFilePercentDone(this, Percent(fileBytesRead, fileSize));
  if (OnTotalPercentDone)
    OnTotalPercentDone(this, Percent(m_bytesRead, m_bytesToRead));
}

}  // namespace brelune::zip
