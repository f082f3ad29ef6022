// Memory sources and sinks for driving the inflater in tests, and raw
// deflate streams made with zlib.
#pragma once

#include "TInflater.h"

#include <string>
#include <string_view>

namespace brelune::zip::test {

// Hands out the bytes in pieces of at most pieceSize.
class MemorySource : public InflateSource {
 public:
  explicit MemorySource(std::string_view bytes, size_t pieceSize = kInflatePieceSize)
      : m_bytes(bytes), m_pieceSize(pieceSize) {}
  size_t readCompressed(unsigned char* buffer, size_t capacity) override;

 private:
  std::string_view m_bytes;
  size_t m_pieceSize;
  size_t m_position = 0;
};

class MemorySink : public InflateSink {
 public:
  void writeDecoded(const unsigned char* data, size_t size) override;
  std::string bytes;
  size_t largestPiece = 0;
};

// A raw deflate stream (no zlib header) of data at the given level and strategy.
std::string rawDeflate(std::string_view data, int level, int strategy = 0);

// Inflates a whole stream; result holds what was handed to the sink.
InflateResult inflateAll(std::string_view compressed, std::string& result,
                         size_t pieceSize = kInflatePieceSize);

// Test data: text-like, random, and runs.
std::string textLikeData(size_t size, unsigned seed);
std::string randomData(size_t size, unsigned seed);

}  // namespace brelune::zip::test
