// The archive reader and extractor. It finds and loads the directory of an
// archive (recovering it from the local headers when it is damaged), keeps
// it while the file is unchanged, and extracts the selected entries under a
// destination folder, checking each against its CRC-32.
//
// No window system: the owner supplies ProcessMessages (called at most about
// every 15 ms during long work) and ShowMessage (texts the component would
// show itself, and the overwrite question). Whole-operation failures are
// thrown as the exceptions of ZipExceptions.h; per-entry failures go through
// the events. Nothing is ever written outside the destination folder: each
// file is written under a temporary name beside its target and renamed over
// it only once its CRC-32 has passed.
#pragma once

#include "TEndCentral.h"
#include "TInflater.h"
#include "TSortedZip.h"
#include "TZipFileStream.h"
#include "TZipHeaderInfo.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace brelune::zip {

class ExtractedFile;
class ExtractReadAhead;
struct ReadAheadResult;

enum class TUZOverwriteMode { Prompt, Always, Never, ifNewer, ifOlder };
enum class TIncompleteZipMode { izAssumeMulti, izAssumeBad, izAssumeNotAZip };
// srUnsafePath: the stored path is absolute, has a drive or a ".." part.
// srNotAFile: a pipe, a socket, a device or a folder is at the target path.
// srArchiveItself: the target path is the archive being read.
// srLinkOutside: the entry's folder passes through a link that leads out of
// the destination.
enum class TSkipReason {
  srBadPassword,
  srNoOverwrite,
  srFileOpenError,
  srReadError,
  srCreateError,
  srWriteError,
  srUnsafePath,
  srNotAFile,
  srArchiveItself,
  srLinkOutside,
};

// A text the component would show in a message box.
struct ZipMessage {
  enum class Kind { Error, YesNo };
  Kind kind;
  std::string text;
  std::string caption;
};

class TUnZipper {
 public:
  TUnZipper();
  virtual ~TUnZipper();
  TUnZipper(const TUnZipper&) = delete;
  TUnZipper& operator=(const TUnZipper&) = delete;

  // Settings.
  int ComponentVersion() const { return 100; }
  void SetComponentVersion(int) {}
  const std::string& ZipName() const { return m_zipName; }
  // A different name drops the directory and closes the archive.
  virtual void SetZipName(const std::string& name);
  const std::string& DestDir() const { return m_destDir; }
  // Stored without a trailing "/".
  void SetDestDir(const std::string& folder);
  const std::string& RootDir() const { return m_rootDir; }
  // Stored with a trailing "/" (empty stays empty).
  void SetRootDir(const std::string& folder);
  TZipSortMode SortMode() const { return m_sortMode; }
  void SetSortMode(TZipSortMode mode);

  bool RecreateDirs = false;
  TUZOverwriteMode OverwriteMode = TUZOverwriteMode::Prompt;
  // Masks of the entries to extract; cleared at the end of UnZip.
  std::vector<std::string> FilesList;
  bool DoAll = false;
  TIncompleteZipMode IncompleteZipMode = TIncompleteZipMode::izAssumeMulti;
  bool KeepZipOpen = false;
  bool DoProcessMessages = true;
  bool RetainAttributes = true;
  bool ReplaceReadOnly = false;
  bool FlushFilesOnClose = false;
  bool OEMConvert = true;

  // Events.
  std::function<void(TUnZipper* Sender, int NumFiles, int64_t TotalBytes, bool& StopNow)>
      OnStartUnZipInfo;
  std::function<void(TUnZipper* Sender, int Percent)> OnFilePercentDone;
  std::function<void(TUnZipper* Sender, int Percent)> OnTotalPercentDone;
  std::function<void(TUnZipper* Sender, int FileIndex, std::string& FName, bool& Skip)>
      OnStartUnZip;
  std::function<void(TUnZipper* Sender, int FileIndex, const std::string& FName)> OnEndUnZip;
  std::function<void(TUnZipper* Sender, bool& OverWriteIt, int FileIndex, std::string& FName)>
      OnPromptForOverwrite;
  std::function<void(TUnZipper* Sender, TSkipReason Reason, const std::string& FName,
                     int FileIndex, bool& Retry)>
      OnSkippingFile;
  std::function<void(TUnZipper* Sender, uint32_t CalcCRC, uint32_t StoredCRC, int FileIndex)>
      OnBadCRC;
  std::function<void(TUnZipper* Sender, TIncompleteZipMode& IncompleteMode)> OnInCompleteZip;
  std::function<void(TUnZipper* Sender, int FileCount)> OnUnZipComplete;

  // What the component needs from its owner in place of a window system.
  std::function<void()> ProcessMessages;
  // Returns the answer to a YesNo message (ignored for the others).
  std::function<bool(const ZipMessage& message)> ShowMessage;

  // Copies every setting and event handler.
  void Assign(const TUnZipper& source);
  void Loaded() {}

  // Extracts the selected entries; returns how many were extracted, folder
  // entries included. Throws the component's exceptions when the archive as
  // a whole cannot be read. Called again from one of its own events, it
  // returns 0 at once.
  int UnZip();
  // Decodes every entry and checks its CRC without writing anything; returns
  // how many passed. A failing entry fires OnBadCRC, a passing one OnEndUnZip
  // (with the stored name).
  int TestArchive();

  // The entries in SortMode order (loading the directory when needed).
  int Count();
  // Throws EListError "Index %d is out of range" outside 0 .. Count()-1.
  const TZipHeaderInfo& Entry(int index);
  // Every entry in SortMode order, the directory loaded once (Entry looks
  // at the archive's date on each call); valid until the next call.
  const TSortedZip& Entries();
  // The archive comment, read on demand.
  std::string ZipComment();

  // Where an entry's file goes; empty when its path would leave the destination.
  std::string EntryDestFolder(const TZipHeaderInfo& entry) const;

 protected:
  void OpenZipFile();
  void CloseZipFile();
  void DropDirectory();
  void OpenAndLoad();
  void LoadDirectory();
  bool Recover();
  void BuildView();
  // Where the data of the entry whose local header is at localHeaderOffset
  // must end: the next local header, or the central directory.
  int64_t dataLimit(int64_t localHeaderOffset) const;
  // Calls ProcessMessages when DoProcessMessages is set and about 15 ms have passed.
  void PumpMessages();
  bool Ask(ZipMessage::Kind kind, const std::string& text, const std::string& caption);

  std::string m_zipName;
  std::string m_destDir;
  // Folders of the running UnZip already found inside the destination (no
  // link on the way leads out) and made: each is checked once, not once per
  // entry, which matters for archives of many small files.
  std::unordered_set<std::string> m_foldersInside;
  std::string m_rootDir;
  TZipSortMode m_sortMode = TZipSortMode::ByNone;

  std::unique_ptr<TZipFileStream> m_zipFile;
  std::unique_ptr<TSortedZip> m_entries;   // archive order, owning
  std::unique_ptr<TSortedZip> m_view;      // SortMode order, not owning (empty for ByNone)
  TEndCentral m_endCentral;
  std::filesystem::file_time_type m_zipDate{};
  bool m_directoryLoaded = false;
  bool m_busy = false;
  int64_t m_totalBytes = 0;
  int64_t m_bytesWritten = 0;

 private:
  class EntrySource;
  class EntrySink;
  class OperationScope;
  enum class Decoded { Completed, Incomplete };

  const TSortedZip& view() const;
  void openForOperation();
  void readCentralHeaders(bool recovered);
  bool sharesLocalHeader(const std::vector<std::unique_ptr<TZipHeaderInfo>>& entries) const;
  bool readOneCentralHeader(TZipHeaderInfo& entry, TZipHeaderInfo* previous);
  void selectEntries();
  int ExtractEntry(int index);
  bool mayOverwrite(const TZipHeaderInfo& entry, int index, std::string& fileName);
  // Decodes the entry's data into the sink; Completed when the decoder ran to
  // the end of the data (whatever the CRC says).
  Decoded decodeEntry(const TZipHeaderInfo& entry, int64_t dataOffset, EntrySink& sink);
  // Decodes the entry through what the read-ahead decoded, when it read
  // this entry ahead at the same place; otherwise as decodeEntry.
  Decoded decodeOrReplay(const TZipHeaderInfo& entry, int index, int64_t dataOffset, EntrySink& sink);
  // The read-ahead of the entries UnZip is about to extract.
  std::unique_ptr<ExtractReadAhead> startReadAhead();
  void skipEntry(TSkipReason reason, const std::string& fileName, int index,
                 const TZipHeaderInfo& entry);
  void setFileTimeAndAttributes(ExtractedFile& file, const std::string& folder,
                                const TZipHeaderInfo& entry);
  // Why the file at fileName may not be replaced by an entry (nullopt: it may).
  std::optional<TSkipReason> unsafeTarget(const std::string& fileName) const;
  // Writes the entry to a temporary file in its target's folder and renames
  // it over the target when its CRC passes; returns whether it did.
  bool writeEntryFile(const TZipHeaderInfo& entry, int index, int64_t offset,
                      const std::string& fileName);
  // Where the entry's data starts, read from its local header. Throws
  // EOverlappingEntries when the local header, name, extra field and data
  // run past the next local header or into the central directory.
  int64_t dataOffset(const TZipHeaderInfo& entry);

  // Every entry's local header offset, sorted: the next one bounds an entry's data.
  std::vector<int64_t> m_localHeaderOffsets;
  std::unique_ptr<TInflater> m_inflater;
  // The mode new files get in the folder last written to (-1: unknown).
  std::string m_createdModeFolder;
  int m_createdMode = -1;
  // The running UnZip's read-ahead (owned by UnZip), or null.
  ExtractReadAhead* m_readAhead = nullptr;
  std::chrono::steady_clock::time_point m_lastPump{};
};

}  // namespace brelune::zip
