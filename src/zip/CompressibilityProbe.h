// A cheap look at a stretch of input before the match search: whether
// deflate could make it noticeably smaller at all.
//
// Photos, videos, archives and encrypted files fill most of a user's folder
// and none of them shrink. Searching them for matches costs as much as for
// text and gains nothing; the compressor asks this probe first and writes a
// stretch it calls incompressible as stored blocks, at copy speed.
//
// The estimate adds what a Huffman code over the byte frequencies could
// save (order-0 entropy, with the small-sample correction) to what the
// repeated strings a quick greedy parse finds could save. Both err on the
// generous side, so a stretch called incompressible would not have come out
// more than about 1 % smaller.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace brelune::zip::deflate {

class CompressibilityProbe {
 public:
  // Stretches shorter than this are too small to judge; the match search
  // handles them as before.
  static constexpr size_t kMinBytes = 4096;

  // Looks at size bytes from data, which may repeat the historySize bytes
  // before it. Afterwards textBytes and binaryBytes count its bytes 7..127
  // and the others.
  bool isIncompressible(const uint8_t* data, size_t size, size_t historySize);

  uint64_t textBytes() const { return m_textBytes; }
  uint64_t binaryBytes() const { return m_binaryBytes; }

 private:
  double entropySavingBits(const uint8_t* data, size_t size);
  double matchSavingBits(const uint8_t* data, size_t size, size_t historySize);

  static constexpr int kTableBits = 12;
  // Positions counted from the start of the history.
  std::array<uint32_t, size_t{1} << kTableBits> m_lastSeen;
  uint64_t m_textBytes = 0;
  uint64_t m_binaryBytes = 0;
};

}  // namespace brelune::zip::deflate
