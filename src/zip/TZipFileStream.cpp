// Buffered file stream.
#include "TZipFileStream.h"

namespace brelune::zip {

// The new TFileStream is given to the base to buffer, and m_file is that same stream, cast back
// from underlying(), for the path, handle and sync. Sync on close is turned off for both read
// modes, whatever flushOnClose says.
TZipFileStream::TZipFileStream(const std::string& path, FileOpenMode mode, bool flushOnClose,
                               size_t bufferSize)
    : TBufferStream(new TFileStream(path, mode), bufferSize, true),
      m_file(static_cast<TFileStream*>(&underlying())),
      m_flushOnClose(flushOnClose && mode != FileOpenMode::ReadArchive &&
                     mode != FileOpenMode::ReadPackedFile) {
  startsAt(0);  // every mode opens at the start of the file
}

TZipFileStream::~TZipFileStream() {
  // Flush runs first so the buffered bytes reach the file before Sync. Sync runs only after a
  // write, so a stream that was never written is not synced.
  Flush();
  if (m_flushOnClose && m_written) m_file->Sync();
}

size_t TZipFileStream::Write(const void* buffer, size_t count) {
  // Set before the buffered write, even when count is 0.
  m_written = true;
  return TBufferStream::Write(buffer, count);
}

}  // namespace brelune::zip
