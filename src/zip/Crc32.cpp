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

}  // namespace

uint32_t Crc32UpdatePortable(uint32_t crc, const void* data, size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  while (size != 0 && (reinterpret_cast<uintptr_t>(p) & 7u) != 0) {
    crc = (crc >> 8) ^ kTables[0][(crc ^ *p++) & 0xFFu];
    --size;
  }
  while (size >= 8) {
    uint64_t word;
    std::memcpy(&word, p, 8);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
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
struct FoldConstants {
  uint64_t low;
  uint64_t high;
};
constexpr FoldConstants kFold2048{foldConstant(2048 + 32), foldConstant(2048 - 32)};
constexpr FoldConstants kFold1024{foldConstant(1024 + 32), foldConstant(1024 - 32)};
constexpr FoldConstants kFold512{foldConstant(512 + 32), foldConstant(512 - 32)};
constexpr FoldConstants kFold128{foldConstant(128 + 32), foldConstant(128 - 32)};

__attribute__((target("pclmul,sse4.1"))) inline __m128i constants128(FoldConstants k) {
  return _mm_set_epi64x(static_cast<long long>(k.high), static_cast<long long>(k.low));
}

__attribute__((target("avx512f"))) inline __m512i constants512(FoldConstants k) {
  const auto low = static_cast<long long>(k.low);
  const auto high = static_cast<long long>(k.high);
  return _mm512_set_epi64(high, low, high, low, high, low, high, low);
}

__attribute__((target("pclmul,sse4.1"))) inline __m128i fold(__m128i lane, __m128i constants,
                                                            __m128i next) {
  const __m128i low = _mm_clmulepi64_si128(lane, constants, 0x00);
  const __m128i high = _mm_clmulepi64_si128(lane, constants, 0x11);
  return _mm_xor_si128(_mm_xor_si128(low, high), next);
}

__attribute__((target("pclmul,sse4.1"))) inline __m128i load128(const unsigned char* at) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

// Folds the remaining 16-byte blocks into one lane, then runs that lane and
// the last few bytes through the table. The lanes stand for the stream with a
// zero register (the register was folded into the first bytes).
__attribute__((target("pclmul,sse4.1"))) uint32_t finish(__m128i x, const unsigned char* p,
                                                        size_t size) {
  const __m128i k128 = constants128(kFold128);
  while (size >= 16) {
    x = fold(x, k128, load128(p));
    p += 16;
    size -= 16;
  }
  alignas(16) unsigned char lane[16];
  _mm_store_si128(reinterpret_cast<__m128i*>(lane), x);
  const uint32_t crc = Crc32UpdatePortable(0, lane, sizeof lane);
  return Crc32UpdatePortable(crc, p, size);
}

// Eight independent lanes (128 bytes a round) hide the multiplier's latency.
__attribute__((target("pclmul,sse4.1"))) uint32_t carrylessUpdate128(uint32_t crc,
                                                                    const unsigned char* p,
                                                                    size_t size) {
  __m128i x[8];
  for (int i = 0; i < 8; ++i) x[i] = load128(p + 16 * i);
  x[0] = _mm_xor_si128(x[0], _mm_cvtsi32_si128(static_cast<int>(crc)));
  p += 128;
  size -= 128;
  const __m128i k1024 = constants128(kFold1024);
  while (size >= 128) {
    for (int i = 0; i < 8; ++i) x[i] = fold(x[i], k1024, load128(p + 16 * i));
    p += 128;
    size -= 128;
  }
  const __m128i k128 = constants128(kFold128);
  for (int i = 1; i < 8; ++i) x[0] = fold(x[0], k128, x[i]);
  return finish(x[0], p, size);
}

// The same with 512-bit registers: four of them, 256 bytes a round.
__attribute__((target("pclmul,sse4.1,avx512f,vpclmulqdq"))) inline __m512i fold512(
    __m512i lane, __m512i constants, __m512i next) {
  const __m512i low = _mm512_clmulepi64_epi128(lane, constants, 0x00);
  const __m512i high = _mm512_clmulepi64_epi128(lane, constants, 0x11);
  return _mm512_ternarylogic_epi64(low, high, next, 0x96);
}

__attribute__((target("pclmul,sse4.1,avx512f,vpclmulqdq"))) uint32_t carrylessUpdate512(
    uint32_t crc, const unsigned char* p, size_t size) {
  __m512i x0 = _mm512_xor_si512(_mm512_loadu_si512(p), _mm512_castsi128_si512(_mm_cvtsi32_si128(static_cast<int>(crc))));
  __m512i x1 = _mm512_loadu_si512(p + 64);
  __m512i x2 = _mm512_loadu_si512(p + 128);
  __m512i x3 = _mm512_loadu_si512(p + 192);
  p += 256;
  size -= 256;
  const __m512i k2048 = constants512(kFold2048);
  while (size >= 256) {
    x0 = fold512(x0, k2048, _mm512_loadu_si512(p));
    x1 = fold512(x1, k2048, _mm512_loadu_si512(p + 64));
    x2 = fold512(x2, k2048, _mm512_loadu_si512(p + 128));
    x3 = fold512(x3, k2048, _mm512_loadu_si512(p + 192));
    p += 256;
    size -= 256;
  }
  const __m512i k512 = constants512(kFold512);
  x0 = fold512(x0, k512, x1);
  x0 = fold512(x0, k512, x2);
  x0 = fold512(x0, k512, x3);
  const __m128i k128 = constants128(kFold128);
  alignas(64) unsigned char lanes[64];
  _mm512_store_si512(lanes, x0);
  __m128i x = load128(lanes);
  for (int i = 1; i < 4; ++i) x = fold(x, k128, load128(lanes + 16 * i));
  return finish(x, p, size);
}

enum class CarrylessKind { None, Sse, Avx512 };

CarrylessKind detectCarryless() {
  __builtin_cpu_init();
  if (!__builtin_cpu_supports("pclmul") || !__builtin_cpu_supports("sse4.1")) {
    return CarrylessKind::None;
  }
  if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("vpclmulqdq")) {
    return CarrylessKind::Avx512;
  }
  return CarrylessKind::Sse;
}

const CarrylessKind kCarryless = detectCarryless();

}  // namespace

bool Crc32HasCarryless() { return kCarryless != CarrylessKind::None; }

uint32_t Crc32UpdateCarryless(uint32_t crc, const void* data, size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  // Below 128 bytes the set-up and the final table pass cost more than they save.
  if (kCarryless == CarrylessKind::None || size < 128) return Crc32UpdatePortable(crc, p, size);
  if (kCarryless == CarrylessKind::Avx512 && size >= 1024) return carrylessUpdate512(crc, p, size);
  return carrylessUpdate128(crc, p, size);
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
