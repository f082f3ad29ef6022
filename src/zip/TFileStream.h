// An unbuffered file stream; TZipFileStream puts the component's buffer over it.
#pragma once

#include "TStream.h"

#include <cstdio>
#include <string>

namespace brelune::zip {

// How a file is opened, by what the component does with it.
enum class FileOpenMode {
  ReadArchive,          // an archive being read
  CreateArchive,        // a new or temporary archive: created, an existing file emptied
  UpdateArchive,        // an existing archive read and written in place
  ReadPackedFile,       // a file being packed
  CreateExtractedFile,  // a file being extracted: created, an existing file emptied
  CreateNewFile,        // a temporary file: created, never an existing one (O_EXCL)
};

class TFileStream : public TStream {
 public:
  // Throws EFOpenError when the file cannot be opened in that mode.
  TFileStream(const std::string& path, FileOpenMode mode);
  ~TFileStream() override;
  TFileStream(const TFileStream&) = delete;
  TFileStream& operator=(const TFileStream&) = delete;

  size_t Read(void* buffer, size_t count) override;
  size_t Write(const void* buffer, size_t count) override;
  int64_t Seek(int64_t offset, SeekOrigin origin) override;

  // Hands written data to the system.
  bool Flush();
  // Hands written data to the system and waits until it is on the disk.
  bool Sync();
  const std::string& path() const { return m_path; }
  // The system's handle of the open file.
  int Handle() const;

 private:
  std::string m_path;
  std::FILE* m_file = nullptr;
};

}  // namespace brelune::zip
