// Memory stream.
#include "TMemoryStream.h"

#include "ZipExceptions.h"

#include <algorithm>
#include <cstring>

namespace brelune::zip {

// The position starts at 0, so the first Read returns the copied bytes from their start.
TMemoryStream::TMemoryStream(std::string_view bytes) : m_bytes(bytes.begin(), bytes.end()) {}

size_t TMemoryStream::Read(void* buffer, size_t count) {
  // After a Seek past the end, the position can lie beyond the data; a Read there returns 0, as it
  // does at the end.
  if (m_position >= m_bytes.size()) return 0;
  // The count is capped at what remains. For example, with 10 bytes, position 7 and count 5, it
  // copies 3 bytes and moves the position to 10.
  const size_t n = std::min(count, m_bytes.size() - m_position);
  std::memcpy(buffer, m_bytes.data() + m_position, n);
  m_position += n;
  return n;
}

size_t TMemoryStream::Write(const void* buffer, size_t count) {
  if (count == 0) return 0;
  // Writing past the end grows the vector, and resize fills any gap left by an earlier Seek with
  // zero bytes. For example, with size 4, position 6 and count 2, the size becomes 8 and bytes 4
  // and 5 are 0.
  if (m_position + count > m_bytes.size()) m_bytes.resize(m_position + count);
  std::memcpy(m_bytes.data() + m_position, buffer, count);
  m_position += count;
  return count;
}

int64_t TMemoryStream::Seek(int64_t offset, SeekOrigin origin) {
  int64_t base = 0;
  switch (origin) {
    case SeekOrigin::Beginning: base = 0; break;
    case SeekOrigin::Current: base = static_cast<int64_t>(m_position); break;
    case SeekOrigin::End: base = static_cast<int64_t>(m_bytes.size()); break;
    default: throw EStreamError::invalidSeekOrigin(static_cast<int>(origin));
  }
  const int64_t target = base + offset;
  // A negative target throws and leaves the position as it was; a target beyond the end is
  // accepted.
  if (target < 0) throw EStreamError::seekError();
  m_position = static_cast<size_t>(target);
  return target;
}

}  // namespace brelune::zip
