// A file being extracted. It is written without a name in its target's
// folder (an O_TMPFILE file where the file system has them, otherwise under
// a temporary name with the program's prefix) and gets its name only when
// it is complete, so a damaged entry, a full disk or a crash never leaves a
// partial file under a user's name. Time and mode are set through the open
// file, not by path: an archive of many small files costs few system calls
// per entry.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <ctime>
#include <string>

namespace brelune::zip {

class ExtractedFile {
 public:
  // Opens a new file in folder ("" is the working folder). Throws
  // EFOpenError when no file can be made there.
  explicit ExtractedFile(const std::string& folder);
  // Closes the file; one that was never published is gone.
  ~ExtractedFile();
  ExtractedFile(const ExtractedFile&) = delete;
  ExtractedFile& operator=(const ExtractedFile&) = delete;

  // Writes all of data; false on a failure (no room, an I/O error).
  bool Write(const void* data, size_t size);
  // Waits until what was written is on the disk.
  bool Sync();
  void SetModificationTime(std::time_t time);
  void SetMode(mode_t mode);
  // The permission bits the file has now (-1 when they cannot be read).
  int Mode() const;
  // Clears the write permissions (a read-only entry).
  void RemoveWritePermissions();
  // Gives the file the name target, replacing what is there. False when it
  // cannot; the file is then gone.
  bool Publish(const std::string& target);

 private:
  bool linkUnnamedTo(const std::string& path) const;
  void discard();

  int m_fd = -1;
  std::string m_folder;
  // Empty for an unnamed file.
  std::string m_temporaryPath;
};

}  // namespace brelune::zip
