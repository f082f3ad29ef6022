// CRC-32 of zip archives (reflected polynomial 0xEDB88320).
//
// The register form is what the extractor keeps: it starts at 0xFFFFFFFF,
// is updated over every byte, and the stored checksum is its complement.
// Two implementations give the same results: a carry-less-multiply folding
// path, chosen at run time when the processor has PCLMULQDQ and SSE4.1, and
// a portable slicing-by-8 table path.
#pragma once

#include <cstddef>
#include <cstdint>

namespace brelune::zip {

inline constexpr uint32_t kCrc32Initial = 0xFFFFFFFFu;

// Updates a CRC register over size bytes (the fastest path available).
uint32_t Crc32Update(uint32_t crcRegister, const void* data, size_t size);

// Checksum of a whole buffer, as stored in a header.
inline uint32_t Crc32Of(const void* data, size_t size) {
  return ~Crc32Update(kCrc32Initial, data, size);
}

// The two paths, for tests and benchmarks.
uint32_t Crc32UpdatePortable(uint32_t crcRegister, const void* data, size_t size);
uint32_t Crc32UpdateCarryless(uint32_t crcRegister, const void* data, size_t size);
// True when Crc32UpdateCarryless runs the carry-less-multiply code; when
// false it falls back to the portable path.
bool Crc32HasCarryless();

}  // namespace brelune::zip
