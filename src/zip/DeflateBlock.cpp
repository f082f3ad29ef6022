/*
 * Builds and writes one deflate block from the literals and matches gathered through addLiteral
 * and addMatch. plan() builds a dynamic Huffman code from the symbol frequencies and run-length
 * codes its code lengths under a precode. It then counts the exact bits the block would take under
 * the fixed and the dynamic code, and writeCoded emits whichever count is smaller. The fixed code
 * is built once and shared read-only, while mixHasChanged compares the kinds of recent items with
 * earlier ones so a block can be split. Calls go add items, plan, writeCoded, then clear.
 */
#include "DeflateBlock.h"

#include <algorithm>

#include "HuffmanCode.h"

namespace brelune::zip::deflate {

namespace {

// Lengths and canonical codes of block type 1: 288 literal/length symbols with lengths 8, 9, 7 or
// 8 by range, and 32 distance symbols all of length 5.
struct FixedCode {
  std::array<uint8_t, kLiteralLengthSymbols> literalLengths;
  std::array<uint16_t, kLiteralLengthSymbols> literalCodes;
  std::array<uint8_t, kDistanceSymbols> distanceLengths;
  std::array<uint16_t, kDistanceSymbols> distanceCodes;

  FixedCode() {
    for (int symbol = 0; symbol < kLiteralLengthSymbols; ++symbol)
      literalLengths[symbol] = static_cast<uint8_t>(fixedLiteralLengthCodeLength(symbol));
    distanceLengths.fill(kFixedDistanceCodeLength);
    HuffmanCode::assignCodes(literalLengths.data(), kLiteralLengthSymbols, literalCodes.data());
    HuffmanCode::assignCodes(distanceLengths.data(), kDistanceSymbols, distanceCodes.data());
  }
};

const FixedCode& fixedCode() {
  // A function-local static is built on first use, and C++11 makes that initialization
  // thread-safe.
  static const FixedCode code;
  return code;
}

}  // namespace

// The code is built over only the 286 and 30 used symbols, so the spare entries are zeroed here
// once.
DeflateBlock::DeflateBlock() {
  m_literalLengths.fill(0);
  m_distanceLengths.fill(0);
  clear();
}

// The built code and the bit counts are left as they are; the next plan() overwrites them.
void DeflateBlock::clear() {
  m_itemCount = 0;
  m_checkedItemCount = 0;
  m_observations.fill(0);
  m_newObservations.fill(0);
  m_literalLengthFrequency.fill(0);
  m_distanceFrequency.fill(0);
}

bool DeflateBlock::mixHasChanged(int byteCount) {
  // Too short a block does not pay for a second code table.
  constexpr int kMinBlockBytes = 10000;
  const int64_t oldCount = m_checkedItemCount;
  const int64_t newCount = m_itemCount - m_checkedItemCount;
  bool changed = false;
  // The first check, when oldCount is 0, only seeds m_observations. No split is reported under
  // 10000 input bytes.
  if (byteCount >= kMinBlockBytes && oldCount != 0) {
    // Total variation between the two mixes, scaled by both counts; the
    // bar drops as the block grows.
    int64_t difference = 0;
    for (int kind = 0; kind < kObservationKinds; ++kind) {
      const int64_t delta = int64_t{m_newObservations[kind]} * oldCount - int64_t{m_observations[kind]} * newCount;
      difference += delta < 0 ? -delta : delta;
    }
    // Example: with 1024 old and 512 new items over 20000 bytes, the bar is 512*200/512*1024 =
    // 204800, less 4*1024 = 4096. Two wholly different mixes would give 2*512*1024 = 1048576.
    changed = difference + (byteCount / 4096) * oldCount >= newCount * 200 / 512 * oldCount;
  }
  // The latest items are folded into the block's mix whether or not a change was reported.
  for (int kind = 0; kind < kObservationKinds; ++kind) {
    m_observations[kind] += m_newObservations[kind];
    m_newObservations[kind] = 0;
  }
  m_checkedItemCount = m_itemCount;
  return changed;
}

void DeflateBlock::plan() {
  // The end-of-block symbol is written once per block, so it needs a code even when nothing else
  // is present.
  m_literalLengthFrequency[kEndOfBlock] = 1;
  buildDynamicCode();

  // Extra bits cost the same under both codes.
  uint64_t extraBits = 0;
  for (int slot = 0; slot < 29; ++slot)
    extraBits += uint64_t{m_literalLengthFrequency[kFirstLengthSymbol + slot]} * kLengthExtraBits[slot];
  for (int slot = 0; slot < kUsedDistanceSymbols; ++slot)
    extraBits += uint64_t{m_distanceFrequency[slot]} * kDistanceExtraBits[slot];

  const FixedCode& fixed = fixedCode();
  uint64_t fixedBits = 3 + extraBits;
  // Three type bits, HLIT (5), HDIST (5) and HCLEN (4), then 3 bits for each precode length sent.
  uint64_t dynamicBits = 3 + 5 + 5 + 4 + 3 * uint64_t(m_precodeCount) + extraBits;
  for (int symbol = 0; symbol < kUsedLiteralLengthSymbols; ++symbol) {
    const uint64_t frequency = m_literalLengthFrequency[symbol];
    fixedBits += frequency * fixed.literalLengths[symbol];
    dynamicBits += frequency * m_literalLengths[symbol];
  }
  for (int symbol = 0; symbol < kUsedDistanceSymbols; ++symbol) {
    const uint64_t frequency = m_distanceFrequency[symbol];
    fixedBits += frequency * kFixedDistanceCodeLength;
    dynamicBits += frequency * m_distanceLengths[symbol];
  }
  // Each run-length item costs its precode length plus 2, 3 or 7 extra bits for symbols 16, 17 and
  // 18.
  for (int i = 0; i < m_lengthItemCount; ++i) {
    const int symbol = m_lengthItems[i] & 31;
    dynamicBits += m_precodeLengths[symbol] + kPrecodeExtraBits[symbol];
  }
  m_fixedBitCount = fixedBits;
  m_dynamicBitCount = dynamicBits;
}

void DeflateBlock::buildDynamicCode() {
  HuffmanCode::build(m_literalLengthFrequency.data(), kUsedLiteralLengthSymbols, kMaxCodeLength,
                     m_literalLengths.data(), m_literalCodes.data());
  HuffmanCode::build(m_distanceFrequency.data(), kUsedDistanceSymbols, kMaxCodeLength,
                     m_distanceLengths.data(), m_distanceCodes.data());
  if (std::all_of(m_distanceLengths.begin(), m_distanceLengths.begin() + kUsedDistanceSymbols, [](uint8_t n) { return n == 0; })) {
    // A block of literals only. Old PKZIP decoders want a distance code with
    // at least one bit, so send two one-bit codes rather than none.
    m_distanceLengths[0] = 1;
    m_distanceLengths[1] = 1;
    HuffmanCode::assignCodes(m_distanceLengths.data(), kUsedDistanceSymbols, m_distanceCodes.data());
  }

  m_literalCodeCount = kUsedLiteralLengthSymbols;
  // HLIT cannot go below 257 nor HDIST below 1, so trailing unused codes are trimmed only down to
  // those counts.
  while (m_literalCodeCount > 257 && m_literalLengths[m_literalCodeCount - 1] == 0)
    --m_literalCodeCount;
  m_distanceCodeCount = kUsedDistanceSymbols;
  while (m_distanceCodeCount > 1 && m_distanceLengths[m_distanceCodeCount - 1] == 0)
    --m_distanceCodeCount;

  // Both length lists form one sequence for the run-length coding; a run may
  // cross from one list into the other.
  std::array<uint8_t, kLiteralLengthSymbols + kDistanceSymbols> all;
  const int total = m_literalCodeCount + m_distanceCodeCount;
  for (int i = 0; i < m_literalCodeCount; ++i)
    all[i] = m_literalLengths[i];
  for (int i = 0; i < m_distanceCodeCount; ++i)
    all[m_literalCodeCount + i] = m_distanceLengths[i];

  std::array<uint32_t, kPrecodeSymbols> precodeFrequency{};
  m_lengthItemCount = 0;
  auto emit = [&](int symbol, int extra) {
    m_lengthItems[m_lengthItemCount++] = static_cast<uint16_t>(symbol | (extra << 5));
    ++precodeFrequency[symbol];
  };
  // Example: 20 zeros give symbol 18 with extra 9. 140 zeros give 18 with extra 127, then two
  // plain 0 symbols. Seven 8s give 8, then 16 with extra 3. Two zeros are sent as two 0 symbols.
  for (int i = 0; i < total;) {
    const int length = all[i];
    int run = 1;
    while (i + run < total && all[i + run] == length)
      ++run;
    i += run;
    if (length == 0) {
      // Symbol 18 covers 11 to 138 zeros and 17 covers 3 to 10, so a shorter remainder falls
      // through to the plain loop below.
      while (run >= 11) {
        const int piece = run < 138 ? run : 138;
        emit(18, piece - 11);
        run -= piece;
      }
      if (run >= 3) {
        emit(17, run - 3);
        run = 0;
      }
    } else {
      // Symbol 16 repeats the previous length 3 to 6 times, so the length is sent once before any
      // repeats.
      emit(length, 0);
      --run;
      while (run >= 3) {
        const int piece = run < 6 ? run : 6;
        emit(16, piece - 3);
        run -= piece;
      }
    }
    for (; run > 0; --run)
      emit(length, 0);
  }

  HuffmanCode::build(precodeFrequency.data(), kPrecodeSymbols, kMaxPrecodeLength,
                     m_precodeLengths.data(), m_precodeCodes.data());
  m_precodeCount = kPrecodeSymbols;
  // Lengths are sent in kPrecodeOrder, so trailing zeros in that order are dropped, keeping at
  // least 4 as HCLEN requires.
  while (m_precodeCount > 4 && m_precodeLengths[kPrecodeOrder[m_precodeCount - 1]] == 0)
    --m_precodeCount;
}

void DeflateBlock::writeCoded(BitWriter& bits, bool last) const {
  if (m_fixedBitCount <= m_dynamicBitCount) {
    bits.add(last ? 1 : 0, 1);
    // Type 1 is the fixed code; writeDynamicHeader writes type 2.
    bits.add(1, 2);
    const FixedCode& fixed = fixedCode();
    writeItems(bits, fixed.literalCodes.data(), fixed.literalLengths.data(), fixed.distanceCodes.data(),
               fixed.distanceLengths.data());
  } else {
    writeDynamicHeader(bits, last);
    writeItems(bits, m_literalCodes.data(), m_literalLengths.data(), m_distanceCodes.data(),
               m_distanceLengths.data());
  }
}

void DeflateBlock::writeDynamicHeader(BitWriter& bits, bool last) const {
  bits.add(last ? 1 : 0, 1);
  bits.add(2, 2);
  bits.add(static_cast<uint32_t>(m_literalCodeCount - 257), 5);
  bits.add(static_cast<uint32_t>(m_distanceCodeCount - 1), 5);
  bits.add(static_cast<uint32_t>(m_precodeCount - 4), 4);
  bits.flush();
  for (int i = 0; i < m_precodeCount; ++i) {
    bits.add(m_precodeLengths[kPrecodeOrder[i]], 3);
    if (i % 8 == 7)
      bits.flush();
  }
  bits.flush();
  for (int i = 0; i < m_lengthItemCount; ++i) {
    const int symbol = m_lengthItems[i] & 31;
    bits.add(m_precodeCodes[symbol], m_precodeLengths[symbol]);
    // The extra value is stored above bit 5; symbols below 16 have 0 extra bits, so nothing is
    // added for them.
    bits.add(m_lengthItems[i] >> 5, kPrecodeExtraBits[symbol]);
    bits.flush();
  }
}

void DeflateBlock::writeItems(BitWriter& bits, const uint16_t* literalCodes, const uint8_t* literalLengths,
                              const uint16_t* distanceCodes, const uint8_t* distanceLengths) const {
  // Each item adds at most 15+5+15+13 = 48 bits before the flush.
  for (int i = 0; i < m_itemCount; ++i) {
    const uint32_t item = m_items[i];
    if (item < 256) {
      bits.add(literalCodes[item], literalLengths[item]);
    } else {
      // Example: length 10 at distance 1000 is stored as 512000|10. Slot 7 gives symbol 264 with
      // no extra bits. Distance slot 19 has base 769, so 231 goes in 8 extra bits.
      const unsigned length = item & 511;
      const unsigned distance = item >> 9;
      const int lengthSlot = kLengthSlot[length];
      const int lengthSymbol = kFirstLengthSymbol + lengthSlot;
      bits.add(literalCodes[lengthSymbol], literalLengths[lengthSymbol]);
      bits.add(length - kLengthBase[lengthSlot], kLengthExtraBits[lengthSlot]);
      const int slot = distanceSlot(distance);
      bits.add(distanceCodes[slot], distanceLengths[slot]);
      bits.add(distance - kDistanceBase[slot], kDistanceExtraBits[slot]);
    }
    bits.flush();
  }
  bits.add(literalCodes[kEndOfBlock], literalLengths[kEndOfBlock]);
  bits.flush();
}

void DeflateBlock::writeStoredHeader(BitWriter& bits, unsigned byteCount, bool last) {
  bits.add(last ? 1 : 0, 1);
  bits.add(0, 2);
  // A stored block's LEN and NLEN start on a byte boundary after the 3 header bits. Example:
  // byteCount 5 gives NLEN 0xFFFA.
  bits.alignToByte();
  bits.add(byteCount, 16);
  bits.add(~byteCount & 0xFFFF, 16);
  bits.flush();
}

}  // namespace brelune::zip::deflate
