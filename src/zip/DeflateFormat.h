// Constants and symbol tables of the deflate format (RFC 1951) shared by the
// compressor's parts: length and distance slots with their extra bits, the
// order of the code-length code lengths, and the fixed Huffman code.
#pragma once

#include <array>
#include <cstdint>

namespace brelune::zip::deflate {

inline constexpr int kMinMatch = 3;
inline constexpr int kMaxMatch = 258;
inline constexpr int kWindowSize = 32768;  // largest distance a match may have

inline constexpr int kLiteralLengthSymbols = 288;  // 286 used, 288 in the fixed code
inline constexpr int kDistanceSymbols = 32;         // 30 used, 32 in the fixed code
inline constexpr int kUsedLiteralLengthSymbols = 286;
inline constexpr int kUsedDistanceSymbols = 30;
inline constexpr int kPrecodeSymbols = 19;
inline constexpr int kEndOfBlock = 256;
inline constexpr int kFirstLengthSymbol = 257;

inline constexpr int kMaxCodeLength = 15;
inline constexpr int kMaxPrecodeLength = 7;

inline constexpr std::array<uint16_t, 29> kLengthBase = {
    3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
    31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
inline constexpr std::array<uint8_t, 29> kLengthExtraBits = {
    0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};

inline constexpr std::array<uint16_t, 30> kDistanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,    65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
inline constexpr std::array<uint8_t, 30> kDistanceExtraBits = {
    0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

inline constexpr std::array<uint8_t, kPrecodeSymbols> kPrecodeOrder = {
    16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
inline constexpr std::array<uint8_t, kPrecodeSymbols> kPrecodeExtraBits = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 3, 7};

// Length 3..258 -> slot 0..28 (symbol = 257 + slot); the last slot, written
// after slot 27, gives 258 its own symbol.
inline constexpr std::array<uint8_t, kMaxMatch + 1> kLengthSlot = [] {
  std::array<uint8_t, kMaxMatch + 1> table{};
  for (int slot = 0; slot < 29; ++slot) {
    const int last = slot == 28 ? kMaxMatch : kLengthBase[slot] + (1 << kLengthExtraBits[slot]) - 1;
    for (int length = kLengthBase[slot]; length <= last && length <= kMaxMatch; ++length)
      table[length] = static_cast<uint8_t>(slot);
  }
  return table;
}();

// Distance slots: distances 1..256 through the first table, larger ones
// through the second one indexed by (distance - 1) >> 7, since every slot
// above 15 spans a multiple of 128 distances.
inline constexpr std::array<uint8_t, 256> kNearDistanceSlot = [] {
  std::array<uint8_t, 256> table{};
  for (int slot = 0; slot < 16; ++slot)
    for (int d = kDistanceBase[slot]; d < kDistanceBase[slot] + (1 << kDistanceExtraBits[slot]); ++d)
      table[d - 1] = static_cast<uint8_t>(slot);
  return table;
}();
inline constexpr std::array<uint8_t, 256> kFarDistanceSlot = [] {
  std::array<uint8_t, 256> table{};
  for (int slot = 16; slot < 30; ++slot)
    for (int d = kDistanceBase[slot]; d < kDistanceBase[slot] + (1 << kDistanceExtraBits[slot]); d += 128)
      table[(d - 1) >> 7] = static_cast<uint8_t>(slot);
  return table;
}();

inline int distanceSlot(unsigned distance) {
  const unsigned d = distance - 1;
  return d < 256 ? kNearDistanceSlot[d] : kFarDistanceSlot[d >> 7];
}

// Code lengths of the fixed literal/length code (block type 1).
inline constexpr int fixedLiteralLengthCodeLength(int symbol) {
  return symbol < 144 ? 8 : symbol < 256 ? 9 : symbol < 280 ? 7 : 8;
}
inline constexpr int kFixedDistanceCodeLength = 5;

}  // namespace brelune::zip::deflate
