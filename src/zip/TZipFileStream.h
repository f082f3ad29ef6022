// A buffered file stream: every archive and every packed or extracted file
// is read or written through one of these.
#pragma once

#include "TBufferStream.h"
#include "TFileStream.h"

#include <string>

namespace brelune::zip {

class TZipFileStream : public TBufferStream {
 public:
  // Opens the file; throws EFOpenError when it cannot. With flushOnClose, a
  // file opened for writing is synced to the disk when it is destroyed
  // after a write.
  TZipFileStream(const std::string& path, FileOpenMode mode, bool flushOnClose = false,
                 size_t bufferSize = kZipBufferSize);
  ~TZipFileStream() override;

  size_t Write(const void* buffer, size_t count) override;
  const std::string& path() const { return m_file->path(); }
  // The system's handle of the open file, for reads at a position that
  // leave this stream's position and buffer alone.
  int Handle() const { return m_file->Handle(); }
  // Writes the buffer out and waits until the file is on the disk.
  bool Sync() { return Flush() && m_file->Sync(); }

 private:
  TFileStream* m_file;
  bool m_flushOnClose;
  bool m_written = false;
};

}  // namespace brelune::zip
