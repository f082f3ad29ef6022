// The archive writer: packs a list of files into a zip archive, or updates
// an existing archive through a temporary file.
//
// Typical use (the zip backup):
//
//   TZipper zipper;                       // PackLevel 6 by default
//   zipper.SetPackLevel(9);
//   zipper.SetZipName("/dest/Docs 00003.zip");
//   zipper.FilesList = {"/home/me/Docs/a.txt", "/home/me/Docs/sub/b.pdf"};
//   zipper.SetRootDir("/home/me/Docs/");
//   zipper.SetRelativePaths(true);        // also sets StorePaths and Recurse
//   zipper.OnTotalPercentDone = [](TUnZipper*, int percent) { ... };
//   zipper.OnStartZip = [&](TZipper*, const std::string&, TZipHeaderInfo&, bool& skip) {
//     skip = abandonRequested;            // every remaining file is skipped
//   };
//   int added = zipper.Zip();             // stored as a.txt and sub/b.pdf
//
// Zip throws ENotEnoughRoom ("Not enough room to write archive") when the
// disk fills, EUserCanceled ("User canceled Zip operation") when
// OnStartZipInfo sets StopNow, and EFOpenError when the archive cannot be
// created; a failed Zip leaves no partial archive behind, and an archive
// being updated stays as it was. A file that cannot be opened, or read
// from its start, is left out (OnSkippingFile with srFileOpenError or
// srReadError); Zip goes on with the others. A read error further into a
// file throws EFReadError: part of it is already in the archive, and a file
// cut short must never pass for a whole one.
//
// When ZipName already exists, Zip updates it (ZipAction): entries whose file
// is not listed, or not newer, are copied byte for byte; replaced entries
// keep their place; new files follow. The new archive is built next to the
// old one and renamed over it in one step.
//
// Names: an item of FilesList ending with "/" is a folder entry; an item
// with wildcards ("*", "?", "<...>", and a leading "|" for no recursion or
// ">" for recursion) is searched for, unless a file of that very name
// exists. Stored names use "/" and are UTF-8 (bit 11) when not plain ASCII.
// Large archives get ZIP64 records where a size, an offset or the entry
// count needs them. Memory use does not depend on file sizes.
//
// Threads: worker threads read the files ahead and deflate them (a large
// file in chunks side by side; see DeflatePipeline.h), while everything else
// stays on the calling thread: every event, every decision about a file and
// every write of the archive, in FilesList order. The archive is the same
// byte for byte whatever the number of threads. What the workers read ahead
// of a file that is then skipped, or when Zip ends on an exception, is
// dropped; the workers are stopped before Zip returns or throws.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "EntryNameIndex.h"
#include "PackedFile.h"
#include "TUnZipper.h"

namespace brelune::zip {

class DeflatePipeline;
struct PackedChunk;

enum class TZipAction { zaUpdate, zaReplace, zaFreshen };
enum class TUpdateAction { uaReplacing, uaKeeping };

class TZipper : public TUnZipper {
 public:
  TZipper();
  ~TZipper() override;

  // Settings. The setters of StorePaths, RelativePaths and StoreVolumes keep
  // them coherent: RelativePaths on turns StorePaths and Recurse on,
  // StorePaths off turns StoreVolumes and RelativePaths off, StoreVolumes on
  // turns StorePaths on. Paths here have no drive or share, so StoreVolumes
  // adds nothing to a stored name, which never starts with "/".
  int PackLevel() const { return m_packLevel; }
  void SetPackLevel(int level);  // 0 stores every file; 1..9 deflate levels
  bool Recurse() const { return m_recurse; }
  void SetRecurse(bool recurse) { m_recurse = recurse; }
  bool StorePaths() const { return m_storePaths; }
  void SetStorePaths(bool storePaths);
  bool RelativePaths() const { return m_relativePaths; }
  void SetRelativePaths(bool relativePaths);
  bool StoreVolumes() const { return m_storeVolumes; }
  void SetStoreVolumes(bool storeVolumes);
  // Nothing happens when the name does not change.
  void SetZipName(const std::string& name) override;

  // Delete the source files after a successful Zip (OnDisposeFile may keep one).
  bool Dispose = false;
  TZipAction ZipAction = TZipAction::zaUpdate;
  // Where an update builds the new archive; the archive's own folder when
  // empty or missing.
  std::string TempPath;
  // Files here always have the archive attribute: these two change nothing.
  bool SkipIfArchiveBitNotSet = false;
  bool ResetArchiveBitOnZip = false;
  // Masks of files not to add, and of files to store without compression. A
  // mask holding "/" is matched against the whole path, any other against
  // the file name, without regard to ASCII case.
  std::vector<std::string> ExcludeList;
  std::vector<std::string> NoCompressList;
  // A recursive search also adds an entry for each folder it enters.
  bool AddDirEntriesOnRecurse = false;
  // Worker threads reading and deflating: 0 for one per core.
  int Threads = 0;
  // Opens the files to pack, on the worker threads; the file system's
  // files when empty. Tests put slower or counting sources here.
  PackedFileOpener OpenFileToPack;

  // Events.
  std::function<void(TZipper* Sender, const std::string& FName, TZipHeaderInfo& ZipHeader, bool& Skip)>
      OnStartZip;
  std::function<void(TZipper* Sender, int NumFiles, int64_t TotalBytes, TEndCentral& EndCentralRecord,
                     bool& StopNow)>
      OnStartZipInfo;
  std::function<void(TZipper* Sender, const std::string& FName, int64_t UncompressedSize,
                     int64_t CompressedSize, int64_t CurrentZipSize)>
      OnEndZip;
  std::function<void(TZipper* Sender, const std::string& FName, bool& Skip)> OnDisposeFile;
  std::function<void(TZipper* Sender, const std::string& FName)> OnNoSuchFile;
  std::function<void(TZipper* Sender, int FileCount)> OnZipComplete;
  std::function<void(TZipper* Sender, TUpdateAction UDAction, int FileIndex)> OnUpdate;
  std::function<void(TZipper* Sender, const std::string& FName)> OnRecursingFile;

  // Copies every setting and event handler of both classes.
  void Assign(const TZipper& source);

  // Adds or replaces the files of FilesList; returns how many were written
  // (folder entries included, entries kept from an existing archive not).
  // FilesList is empty afterwards, whatever happens.
  int Zip();

  // The name under which an item of FilesList would be stored.
  std::string StoredName(const std::string& item) const;
  // The folder an item's entry gets (empty or ending with "/"), StorePaths set.
  std::string StoredFolder(const std::string& fileName) const;

 private:
  // A file of FilesList looked at before its turn: its status, and whether
  // it was queued for the workers (a regular file).
  struct Candidate {
    std::filesystem::file_status status;
    bool queued = false;
    bool stored = false;  // packed without compression
  };

  void expandFilesList();
  void expandMask(const std::string& item);
  bool isExcluded(const std::string& path) const;
  bool isInCurrentDirectory(const std::string& item) const;
  void createTarget(const std::string& path);
  int threadCount() const;
  Candidate examine(const std::string& item);
  void lookAhead(size_t index);
  bool addFileEntry(const std::string& fileName);
  bool addFileEntry(const std::string& fileName, const Candidate& candidate);
  void packFile(TZipHeaderInfo& entry, bool stored, PackedChunk firstChunk);
  void writeChunk(const PackedChunk& chunk, bool stored, int64_t& fileBytesRead, int64_t fileSize);
  bool isNameTaken(const std::string& name) const;
  void writeToTarget(const void* data, size_t count);
  void writeHeader(const std::function<void()>& write);
  // A written entry: counted, and its file goes on the dispose list.
  void acceptEntry(std::unique_ptr<TZipHeaderInfo> entry, const std::string& fileName);
  // Any entry of the new archive, written or kept.
  void placeEntry(std::unique_ptr<TZipHeaderInfo> entry);
  void writeCentralDirectory();
  void reportProgress(int64_t fileBytesRead, int64_t fileSize);

  // Updating an existing archive.
  void prepareUpdate();
  void copyKeptEntries();
  void copyEntry(const TZipHeaderInfo& old);
  void replaceArchiveFile();

  int m_packLevel = 6;
  bool m_recurse = false;
  bool m_storePaths = false;
  bool m_relativePaths = false;
  bool m_storeVolumes = false;

  // State of one Zip.
  std::unique_ptr<TZipFileStream> m_target;
  std::string m_targetPath;
  bool m_updating = false;
  std::unique_ptr<TSortedZip> m_newEntries;
  EntryNameIndex m_nameIndex;
  std::unordered_set<std::string> m_currentNames;  // the archive's names, for zaFreshen
  std::unique_ptr<TEndCentral> m_newEndCentral;
  std::unique_ptr<DeflatePipeline> m_pipeline;
  std::deque<Candidate> m_ahead;  // FilesList[index of the file being added ..]
  size_t m_aheadEnd = 0;          // index of the first item not looked at
  std::vector<std::string> m_disposeList;
  int m_count = 0;
  int64_t m_bytesToRead = 0;
  int64_t m_bytesRead = 0;
};

}  // namespace brelune::zip
