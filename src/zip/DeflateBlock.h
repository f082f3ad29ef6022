// One deflate block in the making: the items (literals and matches) the
// matcher emitted since the last block, their symbol frequencies, and the
// writing of the block as a fixed-code or dynamic-code block, or the header
// of a stored block, whichever the exact bit counts say is smallest.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "BitWriter.h"
#include "DeflateFormat.h"

namespace brelune::zip::deflate {

class DeflateBlock {
 public:
  // A block ends at this many items, which keeps it within the 32 767
  // literals and 32 768 matches of the classic design.
  static constexpr int kMaxItems = 32767;

  DeflateBlock();

  void clear();

  void addLiteral(uint8_t byte) {
    m_items[m_itemCount++] = byte;
    ++m_literalLengthFrequency[byte];
    ++m_newObservations[((byte >> 5) & 6) | (byte & 1)];
  }
  // A match item is distance << 9 | length; distance >= 1 keeps it above 255.
  void addMatch(unsigned length, unsigned distance) {
    m_items[m_itemCount++] = (distance << 9) | length;
    ++m_literalLengthFrequency[kFirstLengthSymbol + kLengthSlot[length]];
    ++m_distanceFrequency[distanceSlot(distance)];
    ++m_newObservations[length >= 9 ? 9 : 8];
  }

  bool isFull() const { return m_itemCount >= kMaxItems; }

  // Block splitting. The items are sorted into a few kinds (literals by two
  // high bits and the low bit, short and long matches); every few hundred
  // items the mix of the latest ones is compared with the block's so far.
  // When it has changed enough, the data has likely changed too and a new
  // block with its own codes pays off. byteCount is the block's input size.
  bool isDueForSplitCheck() const { return m_itemCount - m_checkedItemCount >= kItemsPerSplitCheck; }
  bool mixHasChanged(int byteCount);
  int itemCount() const { return m_itemCount; }
  uint32_t literalFrequency(int byte) const { return m_literalLengthFrequency[byte]; }

  // Builds both codes for the items gathered and measures the block.
  void plan();
  // Sizes of the planned block in bits, the 3 header bits included.
  uint64_t dynamicBitCount() const { return m_dynamicBitCount; }
  uint64_t fixedBitCount() const { return m_fixedBitCount; }
  uint64_t codedBitCount() const { return m_dynamicBitCount < m_fixedBitCount ? m_dynamicBitCount : m_fixedBitCount; }

  // Writes the planned block with the fixed or the dynamic code, the
  // smaller of the two (fixed on a tie).
  void writeCoded(BitWriter& bits, bool last) const;

  // Writes a stored block's header: type bits, padding, length and its
  // complement. byteCount must not exceed 65535.
  static void writeStoredHeader(BitWriter& bits, unsigned byteCount, bool last);

 private:
  void buildDynamicCode();
  void writeItems(BitWriter& bits, const uint16_t* literalCodes, const uint8_t* literalLengths,
                  const uint16_t* distanceCodes, const uint8_t* distanceLengths) const;
  void writeDynamicHeader(BitWriter& bits, bool last) const;

  std::array<uint32_t, kMaxItems + 1> m_items;
  int m_itemCount = 0;
  std::array<uint32_t, kLiteralLengthSymbols> m_literalLengthFrequency;
  std::array<uint32_t, kDistanceSymbols> m_distanceFrequency;
  static constexpr int kObservationKinds = 10;
  static constexpr int kItemsPerSplitCheck = 512;
  std::array<uint32_t, kObservationKinds> m_observations;
  std::array<uint32_t, kObservationKinds> m_newObservations;
  int m_checkedItemCount = 0;

  // The dynamic code of the planned block.
  std::array<uint8_t, kLiteralLengthSymbols> m_literalLengths;
  std::array<uint16_t, kLiteralLengthSymbols> m_literalCodes;
  std::array<uint8_t, kDistanceSymbols> m_distanceLengths;
  std::array<uint16_t, kDistanceSymbols> m_distanceCodes;
  int m_literalCodeCount = 0;   // HLIT + 257
  int m_distanceCodeCount = 0;  // HDIST + 1
  // The code lengths run-length coded: symbol | extra value << 5.
  std::array<uint16_t, kLiteralLengthSymbols + kDistanceSymbols> m_lengthItems;
  int m_lengthItemCount = 0;
  std::array<uint8_t, kPrecodeSymbols> m_precodeLengths;
  std::array<uint16_t, kPrecodeSymbols> m_precodeCodes;
  int m_precodeCount = 0;  // HCLEN + 4

  uint64_t m_dynamicBitCount = 0;
  uint64_t m_fixedBitCount = 0;
};

}  // namespace brelune::zip::deflate
