// Fuzz target: inflate of arbitrary raw deflate data, fed in small pieces so
// the careful path near the end of the input runs often. Output beyond
// 16 MiB is refused by the sink, which the decoder must take as a stop.
#include "TInflater.h"
#include "ZipExceptions.h"

#include <algorithm>
#include <cstring>

namespace {

using namespace brelune::zip;

class PieceSource : public InflateSource {
 public:
  PieceSource(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
  size_t readCompressed(unsigned char* buffer, size_t capacity) override {
    // The first byte chooses the piece size, the rest is the stream.
    const size_t piece = m_size == 0 ? 1 : 1 + m_data[0] % 64;
    const size_t at = m_position + 1;
    if (at >= m_size) return 0;
    const size_t n = std::min({capacity, piece, m_size - at});
    std::memcpy(buffer, m_data + at, n);
    m_position += n;
    return n;
  }

 private:
  const uint8_t* m_data;
  size_t m_size;
  size_t m_position = 0;
};

class CappedSink : public InflateSink {
 public:
  void writeDecoded(const unsigned char* data, size_t size) override {
    if (size > kInflatePieceSize) __builtin_trap();
    m_total += size;
    if (m_total > (16u << 20)) throw EBiggerThanUncompressed();
    m_check ^= size == 0 ? 0 : data[size - 1];
  }

 private:
  size_t m_total = 0;
  unsigned char m_check = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TInflater inflater;
  PieceSource source(data, size);
  CappedSink sink;
  try {
    inflater.Inflate(source, sink);
  } catch (const EZipError&) {
  }
  return 0;
}
