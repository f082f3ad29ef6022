// CRC-32: slicing-by-8 tables and PCLMULQDQ folding.
#include "Crc32.h"

#include <array>
#include <bit>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define BRELUNE_CRC_X86 1
#endif

namespace brelune::zip {

namespace {

constexpr uint32_t kReflectedPolynomial = 0xEDB88320u;

// kTables[k][b] is the register change of byte b followed by k zero bytes,
// so eight bytes are folded in with eight independent look-ups.
constexpr std::array<std::array<uint32_t, 256>, 8> makeTables() {
  std::array<std::array<uint32_t, 256>, 8> tables{};
  for (uint32_t b = 0; b < 256; ++b) {
    uint32_t r = b;
    for (int bit = 0; bit < 8; ++bit) r = (r >> 1) ^ ((r & 1u) ? kReflectedPolynomial : 0u);
    tables[0][b] = r;
  }
  for (size_t k = 1; k < 8; ++k) {
    for (uint32_t b = 0; b < 256; ++b) {
      const uint32_t prev = tables[k - 1][b];
      tables[k][b] = (prev >> 8) ^ tables[0][prev & 0xFFu];
    }
  }
  return tables;
}

constexpr auto kTables = makeTables();

uint64_t loadLittle64(const unsigned char* p) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

}  // namespace

uint32_t Crc32UpdatePortable(uint32_t crc, const void* data, size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  while (size != 0 && (reinterpret_cast<uintptr_t>(p) & 7u) != 0) {
    crc = (crc >> 8) ^ kTables[0][(crc ^ *p++) & 0xFFu];
    --size;
  }
  while (size >= 8) {
    uint64_t word;
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(&word, p, 8);
    } else {
      word = loadLittle64(p);
    }
    word ^= crc;
    crc = kTables[7][word & 0xFF] ^ kTables[6][(word >> 8) & 0xFF] ^
          kTables[5][(word >> 16) & 0xFF] ^ kTables[4][(word >> 24) & 0xFF] ^
          kTables[3][(word >> 32) & 0xFF] ^ kTables[2][(word >> 40) & 0xFF] ^
          kTables[1][(word >> 48) & 0xFF] ^ kTables[0][word >> 56];
    p += 8;
    size -= 8;
  }
  while (size-- != 0) crc = (crc >> 8) ^ kTables[0][(crc ^ *p++) & 0xFFu];
  return crc;
}

#ifdef BRELUNE_CRC_X86

namespace {

// x^n mod P (P the CRC-32 polynomial in normal bit order), bit-reflected over
// 32 bits and shifted left by one: the form a reflected carry-less product
// needs, since multiplying two reflected 64-bit values leaves the product one
// bit lower than its place.
constexpr uint64_t foldConstant(unsigned exponent) {
  uint64_t r = 1;
  for (unsigned i = 0; i < exponent; ++i) {
    r <<= 1;
    if (r & (1ull << 32)) r ^= 0x104C11DB7ull;
  }
  uint64_t reflected = 0;
  for (int bit = 0; bit < 32; ++bit) {
    if (r & (1ull << bit)) reflected |= 1ull << (31 - bit);
  }
  return reflected << 1;
}

// A 128-bit lane holds bytes in stream order, so its low half carries the
// higher powers. Moving a lane forward by d bits multiplies the low half by
// x^(d+32) and the high half by x^(d-32) (the 32 being the CRC's own shift).
constexpr uint64_t kFold512Low = foldConstant(512 + 32);
constexpr uint64_t kFold512High = foldConstant(512 - 32);
constexpr uint64_t kFold128Low = foldConstant(128 + 32);
constexpr uint64_t kFold128High = foldConstant(128 - 32);

__attribute__((target("pclmul,sse4.1"))) inline __m128i fold(__m128i lane, __m128i constants,
                                                            __m128i next) {
  const __m128i low = _mm_clmulepi64_si128(lane, constants, 0x00);
  const __m128i high = _mm_clmulepi64_si128(lane, constants, 0x11);
  return _mm_xor_si128(_mm_xor_si128(low, high), next);
}

__attribute__((target("pclmul,sse4.1"))) uint32_t carrylessUpdate(uint32_t crc,
                                                                 const unsigned char* p,
                                                                 size_t size) {
  // The register is folded into the first bytes; the lanes then stand for the
  // stream with a zero register, and the last lane is run through the table.
  const __m128i k512 = _mm_set_epi64x(static_cast<long long>(kFold512High),
                                      static_cast<long long>(kFold512Low));
  const __m128i k128 = _mm_set_epi64x(static_cast<long long>(kFold128High),
                                      static_cast<long long>(kFold128Low));
  auto load = [](const unsigned char* at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  };
  __m128i x0 = _mm_xor_si128(load(p), _mm_cvtsi32_si128(static_cast<int>(crc)));
  __m128i x1 = load(p + 16);
  __m128i x2 = load(p + 32);
  __m128i x3 = load(p + 48);
  p += 64;
  size -= 64;
  while (size >= 64) {
    x0 = fold(x0, k512, load(p));
    x1 = fold(x1, k512, load(p + 16));
    x2 = fold(x2, k512, load(p + 32));
    x3 = fold(x3, k512, load(p + 48));
    p += 64;
    size -= 64;
  }
  x0 = fold(x0, k128, x1);
  x0 = fold(x0, k128, x2);
  x0 = fold(x0, k128, x3);
  while (size >= 16) {
    x0 = fold(x0, k128, load(p));
    p += 16;
    size -= 16;
  }
  alignas(16) unsigned char lane[16];
  _mm_store_si128(reinterpret_cast<__m128i*>(lane), x0);
  crc = Crc32UpdatePortable(0, lane, sizeof lane);
  return Crc32UpdatePortable(crc, p, size);
}

bool detectCarryless() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
}

const bool kHasCarryless = detectCarryless();

}  // namespace

bool Crc32HasCarryless() { return kHasCarryless; }

uint32_t Crc32UpdateCarryless(uint32_t crc, const void* data, size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  // Below 64 bytes the set-up and the final table pass cost more than they save.
  if (!kHasCarryless || size < 64) return Crc32UpdatePortable(crc, p, size);
  return carrylessUpdate(crc, p, size);
}

#else

bool Crc32HasCarryless() { return false; }

uint32_t Crc32UpdateCarryless(uint32_t crc, const void* data, size_t size) {
  return Crc32UpdatePortable(crc, data, size);
}

#endif

uint32_t Crc32Update(uint32_t crc, const void* data, size_t size) {
  return Crc32UpdateCarryless(crc, data, size);
}

}  // namespace brelune::zip
