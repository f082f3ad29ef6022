// A stream over a growable block of memory (tests, fuzzing, small records).
#pragma once

#include "TStream.h"

#include <string>
#include <string_view>
#include <vector>

namespace brelune::zip {

// Grows on Write and never shrinks, and Seek may place the position anywhere from 0 upward.
class TMemoryStream : public TStream {
 public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::string_view bytes);

  size_t Read(void* buffer, size_t count) override;
  size_t Write(const void* buffer, size_t count) override;
  int64_t Seek(int64_t offset, SeekOrigin origin) override;
  // Returns the vector's size directly instead of the base class's seek to the end and back.
  int64_t Size() override { return static_cast<int64_t>(m_bytes.size()); }

  // Returns all of the content, whatever the current position is.
  const std::vector<unsigned char>& bytes() const { return m_bytes; }
  std::string str() const { return std::string(m_bytes.begin(), m_bytes.end()); }

 private:
  std::vector<unsigned char> m_bytes;
  // Can exceed the data's size after a Seek beyond the end.
  size_t m_position = 0;
};

}  // namespace brelune::zip
