// Little-endian reads and writes of the numbers in zip records.
#pragma once

#include <cstdint>

namespace brelune::zip {

// The shift happens on an int after promotion, and the cast back to 16 bits keeps exactly the two
// bytes, with p[0] as the low one.
inline uint16_t getLe16(const unsigned char* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// Each byte is widened to uint32_t before its shift, so p[3] << 24 is done unsigned and never on a
// signed int.
inline uint32_t getLe32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// The low four bytes come first and the next four form the high half, so bytes 01 00 00 00 02 00
// 00 00 give 0x200000001.
inline uint64_t getLe64(const unsigned char* p) {
  return static_cast<uint64_t>(getLe32(p)) | (static_cast<uint64_t>(getLe32(p + 4)) << 32);
}

inline void putLe16(unsigned char* p, uint16_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}

// Byte i takes bits 8i to 8i+7, least significant first.
inline void putLe32(unsigned char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

inline void putLe64(unsigned char* p, uint64_t v) {
  for (int i = 0; i < 8; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

}  // namespace brelune::zip
