// Test helpers for inflate.
#include "InflateTestSupport.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <stdexcept>

namespace brelune::zip::test {

// Returns the smallest of capacity, piece size and bytes left, e.g. 10 bytes with pieces of 7 give
// 7, then 3, then 0 at the end.
size_t MemorySource::readCompressed(unsigned char* buffer, size_t capacity) {
  const size_t n = std::min({capacity, m_pieceSize, m_bytes.size() - m_position});
  std::memcpy(buffer, m_bytes.data() + m_position, n);
  m_position += n;
  return n;
}

// Keeps every byte, and the largest piece seen, for the piece-size checks.
void MemorySink::writeDecoded(const unsigned char* data, size_t size) {
  bytes.append(reinterpret_cast<const char*>(data), size);
  largestPiece = std::max(largestPiece, size);
}

std::string rawDeflate(std::string_view data, int level, int strategy) {
  z_stream z{};
  // Window bits of -15 make zlib write raw deflate with no header or checksum; memory level 8 is
  // zlib's default.
  if (deflateInit2(&z, level, Z_DEFLATED, -15, 8, strategy) != Z_OK) {
    throw std::runtime_error("deflateInit2");
  }
  // deflateBound plus slack lets one Z_FINISH call end the stream, and anything short of
  // Z_STREAM_END throws.
  std::string out(deflateBound(&z, data.size()) + 64, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  if (deflate(&z, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("deflate");
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

// Bytes handed over before a failure are still moved into result.
InflateResult inflateAll(std::string_view compressed, std::string& result, size_t pieceSize) {
  TInflater inflater;
  MemorySource source(compressed, pieceSize);
  MemorySink sink;
  const InflateResult r = inflater.Inflate(source, sink);
  result = std::move(sink.bytes);
  return r;
}

// The generator is seeded, so equal size and seed give equal text; the last word is cut to reach
// the size exactly.
std::string textLikeData(size_t size, unsigned seed) {
  static const char* const words[] = {"the ", "zip ", "backup ", "folder ", "archive ", "of ",
                                      "data\n", "Brelune ", "restore ", "1234 ", "{x: 5}, "};
  std::mt19937 rng(seed);
  std::string s;
  s.reserve(size + 16);
  while (s.size() < size) s += words[rng() % (sizeof words / sizeof *words)];
  s.resize(size);
  return s;
}

// Each byte is the low 8 bits of one generator output.
std::string randomData(size_t size, unsigned seed) {
  std::mt19937 rng(seed);
  std::string s(size, '\0');
  for (char& c : s) c = static_cast<char>(rng());
  return s;
}

}  // namespace brelune::zip::test
