// Least-significant-bit-first bit packer over a caller's byte buffer.
//
// Bits gather in a 64-bit register; flush() stores all eight register bytes
// at once and advances by the whole bytes only, so the buffer needs eight
// bytes of slack past the last byte written. Between two flushes at most 56
// bits may be added, which covers one deflate item (a length code with its
// extra bits and a distance code with its extra bits: at most 48 bits).
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace brelune::zip::deflate {

class BitWriter {
 public:
  void reset(uint8_t* out) {
    m_out = out;
    m_bits = 0;
    m_bitCount = 0;
  }

  void add(uint32_t value, unsigned bitCount) {
    m_bits |= static_cast<uint64_t>(value) << m_bitCount;
    m_bitCount += bitCount;
  }

  void flush() {
    const uint64_t bits = m_bits;
    std::memcpy(m_out, &bits, sizeof bits);  // little-endian hosts only, checked below
    const unsigned byteCount = m_bitCount >> 3;
    m_out += byteCount;
    m_bits = byteCount == 8 ? 0 : m_bits >> (byteCount * 8);
    m_bitCount &= 7;
  }

  // Pads with zero bits to the next byte boundary and flushes.
  void alignToByte() {
    m_bitCount = (m_bitCount + 7) & ~7u;
    flush();
  }

  uint8_t* position() const { return m_out; }
  void setPosition(uint8_t* out) { m_out = out; }
  unsigned pendingBitCount() const { return m_bitCount; }

 private:
  uint8_t* m_out = nullptr;
  uint64_t m_bits = 0;
  unsigned m_bitCount = 0;
};

static_assert(std::endian::native == std::endian::little, "BitWriter stores the register as is");

}  // namespace brelune::zip::deflate
