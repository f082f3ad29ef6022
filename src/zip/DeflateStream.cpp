/*
 * Serves a memory block in pieces, advancing past each piece handed out.
 */
#include "DeflateStream.h"

#include <algorithm>
#include <cstring>

namespace brelune::zip {

size_t MemorySource::read(uint8_t* buffer, size_t capacity) {
  // Once m_left reaches 0, count is 0, which tells the caller the input has ended.
  const size_t count = std::min(capacity, m_left);
  if (count != 0)
    std::memcpy(buffer, m_data, count);
  m_data += count;
  m_left -= count;
  return count;
}

}  // namespace brelune::zip
