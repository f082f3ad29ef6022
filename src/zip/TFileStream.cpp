// File stream over the C library's FILE, with its own buffering turned off:
// the component's TBufferStream is the only buffer between it and the disk.
#include "TFileStream.h"

#include "ZipExceptions.h"

#include <unistd.h>

namespace brelune::zip {

namespace {

// Each open mode maps to an fopen mode string: "r+b" needs the file to exist, and "wb" empties an
// existing one.
const char* modeString(FileOpenMode mode) {
  switch (mode) {
    case FileOpenMode::ReadArchive:
    case FileOpenMode::ReadPackedFile:
      return "rb";
    case FileOpenMode::UpdateArchive:
      return "r+b";
    case FileOpenMode::CreateArchive:
    case FileOpenMode::CreateExtractedFile:
      return "wb";
    case FileOpenMode::CreateNewFile:
      return "wbx";  // glibc: O_CREAT | O_EXCL
  }
  // This is reached only for a value outside the listed modes, which then opens read-only.
  return "rb";
}

}  // namespace

TFileStream::TFileStream(const std::string& path, FileOpenMode mode) : m_path(path) {
  m_file = std::fopen(path.c_str(), modeString(mode));
  if (!m_file) throw EFOpenError(path);
  // Buffering is switched off straight after opening, before any I/O, as setvbuf requires.
  std::setvbuf(m_file, nullptr, _IONBF, 0);
}

TFileStream::~TFileStream() {
  if (m_file) std::fclose(m_file);
}

size_t TFileStream::Read(void* buffer, size_t count) {
  if (count == 0) return 0;
  const size_t got = std::fread(buffer, 1, count, m_file);
  // Clearing the error and end-of-file flags keeps a short read from affecting later calls;
  // callers see failure only through the returned count.
  std::clearerr(m_file);
  return got;
}

size_t TFileStream::Write(const void* buffer, size_t count) {
  if (count == 0) return 0;
  const size_t put = std::fwrite(buffer, 1, count, m_file);
  std::clearerr(m_file);
  return put;
}

int64_t TFileStream::Seek(int64_t offset, SeekOrigin origin) {
  int whence = SEEK_SET;
  switch (origin) {
    case SeekOrigin::Beginning: whence = SEEK_SET; break;
    case SeekOrigin::Current: whence = SEEK_CUR; break;
    case SeekOrigin::End: whence = SEEK_END; break;
    default: throw EStreamError::invalidSeekOrigin(static_cast<int>(origin));
  }
  // A zero move from the current position skips fseek and only reports where the stream is.
  if (origin != SeekOrigin::Current || offset != 0) {
    if (std::fseek(m_file, static_cast<long>(offset), whence) != 0) throw EStreamError::seekError();
  }
  return static_cast<int64_t>(std::ftell(m_file));
}

int TFileStream::Handle() const { return ::fileno(m_file); }

bool TFileStream::Flush() { return std::fflush(m_file) == 0; }

// Sync fails when either step fails, and fsync is not tried if the flush failed.
bool TFileStream::Sync() { return Flush() && ::fsync(::fileno(m_file)) == 0; }

}  // namespace brelune::zip
