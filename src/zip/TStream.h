// The stream interface the zip component reads and writes through: a file,
// a block of memory, or a buffer over either.
#pragma once

#include <cstddef>
#include <cstdint>

namespace brelune::zip {

enum class SeekOrigin : int { Beginning = 0, Current = 1, End = 2 };

class TStream {
 public:
  virtual ~TStream() = default;

  // Reads up to count bytes; returns how many arrived (0 at the end).
  virtual size_t Read(void* buffer, size_t count) = 0;
  // Writes up to count bytes; returns how many were taken.
  virtual size_t Write(const void* buffer, size_t count) = 0;
  // Moves the position and returns the new one; throws EStreamError on a bad
  // origin or when pending data cannot be written out first.
  virtual int64_t Seek(int64_t offset, SeekOrigin origin) = 0;
  virtual int64_t Size();

  int64_t Position() { return Seek(0, SeekOrigin::Current); }
  void SetPosition(int64_t position) { Seek(position, SeekOrigin::Beginning); }

  // Read or write exactly count bytes, or throw EStreamError
  // ("Stream read error", "Stream write error").
  void ReadBuffer(void* buffer, size_t count);
  void WriteBuffer(const void* buffer, size_t count);
};

}  // namespace brelune::zip
