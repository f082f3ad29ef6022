// The two ends of a deflate run: where the uncompressed bytes come from and
// where the compressed bytes go. The zip writer plugs in the file being
// added (counting the CRC and the progress) and the archive; tests and
// benchmarks plug in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace brelune::zip {

class DeflateSource {
 public:
  virtual ~DeflateSource() = default;
  // Fills up to capacity bytes; returns 0 only at the end of the input.
  virtual size_t read(uint8_t* buffer, size_t capacity) = 0;
};

class DeflateSink {
 public:
  virtual ~DeflateSink() = default;
  // Takes every byte given or throws.
  virtual void write(const uint8_t* data, size_t count) = 0;
};

// Reads from a block of memory.
class MemorySource final : public DeflateSource {
 public:
  MemorySource(const uint8_t* data, size_t size) : m_data(data), m_left(size) {}
  size_t read(uint8_t* buffer, size_t capacity) override;

 private:
  const uint8_t* m_data;
  size_t m_left;
};

// Appends to a byte vector.
class VectorSink final : public DeflateSink {
 public:
  void write(const uint8_t* data, size_t count) override { m_bytes.insert(m_bytes.end(), data, data + count); }
  std::vector<uint8_t>& bytes() { return m_bytes; }

 private:
  std::vector<uint8_t> m_bytes;
};

}  // namespace brelune::zip
