// Length-limited canonical Huffman codes for the deflate compressor.
//
// The lengths come from an ordinary Huffman tree built over the symbols
// sorted by frequency (two queues, no heap); when the tree is deeper than the
// limit, the count of codes per length is repaired the way JPEG encoders do
// (a longest pair moves up, a shorter leaf moves down), which keeps the code
// complete and costs little on the rare blocks that need it. Codes are
// returned bit-reversed, ready for a least-significant-bit-first writer.
#pragma once

#include <cstdint>

namespace brelune::zip::deflate {

class HuffmanCode {
 public:
  // Computes lengths[0..symbolCount) from frequencies[0..symbolCount), no
  // length above maxLength, then the codes. Symbols of frequency 0 get length
  // 0. A single used symbol gets length 1 and so does one unused neighbour,
  // so every decoder sees a complete code.
  static void build(const uint32_t* frequencies, int symbolCount, int maxLength, uint8_t* lengths,
                    uint16_t* codes);

  // Canonical codes (bit-reversed) for given lengths.
  static void assignCodes(const uint8_t* lengths, int symbolCount, uint16_t* codes);

 private:
  static void computeLengths(const uint32_t* frequencies, int symbolCount, int maxLength,
                             uint8_t* lengths);
};

}  // namespace brelune::zip::deflate
