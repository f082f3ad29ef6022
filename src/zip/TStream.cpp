// Default stream operations.
#include "TStream.h"

#include "ZipExceptions.h"

namespace brelune::zip {

// Costs three seeks: the current position, the end, then back. Subclasses that know their length,
// such as TMemoryStream, override it.
int64_t TStream::Size() {
  const int64_t here = Position();
  const int64_t end = Seek(0, SeekOrigin::End);
  SetPosition(here);
  return end;
}

void TStream::ReadBuffer(void* buffer, size_t count) {
  // Any short count throws, including 0 at the end of the stream and a read that is short by a
  // single byte.
  if (Read(buffer, count) != count) throw EStreamError("Stream read error");
}

void TStream::WriteBuffer(const void* buffer, size_t count) {
  if (Write(buffer, count) != count) throw EStreamError("Stream write error");
}

}  // namespace brelune::zip
