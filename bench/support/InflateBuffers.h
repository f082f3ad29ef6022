// The two ends of an inflate run in memory, as the timed drivers use them:
// compressed bytes handed over in the pieces asked for, decoded bytes
// copied into a caller's buffer (as an extraction copies into its file
// buffer).
#pragma once

#include "TInflater.h"

#include <algorithm>
#include <cstring>

namespace brelune::bench {

class BufferSource : public zip::InflateSource {
 public:
  // Any contiguous bytes: a std::string or a byte vector.
  template <typename Bytes>
  explicit BufferSource(const Bytes& bytes)
      : m_data(reinterpret_cast<const unsigned char*>(bytes.data())), m_size(bytes.size()) {}
  size_t readCompressed(unsigned char* buffer, size_t capacity) override {
    const size_t n = std::min(capacity, m_size - m_position);
    std::memcpy(buffer, m_data + m_position, n);
    m_position += n;
    return n;
  }

 private:
  const unsigned char* m_data;
  size_t m_size;
  size_t m_position = 0;
};

class BufferSink : public zip::InflateSink {
 public:
  explicit BufferSink(unsigned char* out) : m_out(out) {}
  void writeDecoded(const unsigned char* data, size_t size) override {
    std::memcpy(m_out + m_size, data, size);
    m_size += size;
  }
  size_t size() const { return m_size; }

 private:
  unsigned char* m_out;
  size_t m_size = 0;
};

}  // namespace brelune::bench
