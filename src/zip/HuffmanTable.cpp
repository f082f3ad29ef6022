// Canonical Huffman decoding tables.
#include "HuffmanTable.h"

#include <array>
#include <cstring>

namespace brelune::zip::huffman {

namespace {

constexpr std::array<uint8_t, 256> makeByteReversal() {
  std::array<uint8_t, 256> r{};
  for (unsigned b = 0; b < 256; ++b) {
    unsigned v = 0;
    for (unsigned i = 0; i < 8; ++i) v |= ((b >> i) & 1u) << (7 - i);
    r[b] = static_cast<uint8_t>(v);
  }
  return r;
}

constexpr auto kByteReversal = makeByteReversal();

// The code's bits in stream order: deflate sends codes most significant bit
// first into a least-significant-bit-first stream.
unsigned reverseCode(unsigned code, unsigned length) {
  const unsigned r16 = (static_cast<unsigned>(kByteReversal[code & 0xFF]) << 8) |
                       kByteReversal[(code >> 8) & 0xFF];
  return r16 >> (16 - length);
}

}  // namespace

bool buildTable(uint32_t* table, size_t capacity, unsigned mainBits, const uint8_t* lengths,
                unsigned symbolCount, const uint32_t* symbolEntries, Incomplete incomplete) {
  // Two histograms, even and odd symbols, halve the chain of increments of
  // one counter through memory (most lengths repeat).
  unsigned count[kMaxCodeLength + 1] = {};
  unsigned countOdd[kMaxCodeLength + 1] = {};
  unsigned s = 0;
  for (; s + 1 < symbolCount; s += 2) {
    ++count[lengths[s]];
    ++countOdd[lengths[s + 1]];
  }
  if (s < symbolCount) ++count[lengths[s]];
  for (unsigned len = 1; len <= kMaxCodeLength; ++len) count[len] += countOdd[len];
  count[0] = 0;

  int left = 1;
  unsigned maxLength = 0;
  for (unsigned len = 1; len <= kMaxCodeLength; ++len) {
    left <<= 1;
    left -= static_cast<int>(count[len]);
    if (left < 0) return false;
    if (count[len] != 0) maxLength = len;
  }
  const size_t mainSize = size_t{1} << mainBits;
  if (capacity < mainSize) return false;
  if (left > 0) {
    // Only an incomplete code leaves slots unfilled: mark them invalid.
    for (size_t i = 0; i < mainSize; ++i) table[i] = entry(0, kInvalid, 0);
    const bool single = maxLength == 1 && count[1] == 1;
    const bool empty = maxLength == 0;
    if (incomplete == Incomplete::Refuse || !(single || empty)) return false;
  }
  if (maxLength == 0) return true;

  // Symbols sorted by code length, then by value: the canonical code order.
  unsigned offsets[kMaxCodeLength + 2] = {};
  for (unsigned len = 1; len <= kMaxCodeLength; ++len) offsets[len + 1] = offsets[len] + count[len];
  uint16_t sorted[288];
  if (symbolCount > 288) return false;
  for (unsigned k = 0; k < symbolCount; ++k) {
    if (lengths[k] != 0) sorted[offsets[lengths[k]]++] = static_cast<uint16_t>(k);
  }
  const unsigned codeCount = offsets[kMaxCodeLength];

  unsigned nextCode[kMaxCodeLength + 1] = {};
  unsigned code = 0;
  for (unsigned len = 1; len <= kMaxCodeLength; ++len) {
    code = (code + count[len - 1]) << 1;
    nextCode[len] = code;
  }

  unsigned remaining[kMaxCodeLength + 1];
  for (unsigned len = 0; len <= kMaxCodeLength; ++len) remaining[len] = count[len];
  const unsigned mainMask = static_cast<unsigned>(mainSize - 1);
  size_t nextSubtable = mainSize;
  unsigned currentPrefix = ~0u;
  size_t subStart = 0;
  unsigned subBits = 0;

  // Codes up to mainBits, shortest first. table[0 .. filled) holds the
  // codes met so far, each at every slot its bits select in a table of
  // `filled` slots; doubling the filled part by one copy replaces the
  // strided stores of each short code into the whole main part. A slot not
  // written yet is always written before the end (the code is complete, or
  // the slots were made invalid above).
  size_t filled = 1;
  unsigned i = 0;
  for (; i < codeCount && lengths[sorted[i]] <= mainBits; ++i) {
    const unsigned symbol = sorted[i];
    const unsigned len = lengths[symbol];
    for (; filled < (size_t{1} << len); filled <<= 1) std::memcpy(table + filled, table, filled * sizeof *table);
    table[reverseCode(nextCode[len]++, len)] = withCode(symbolEntries[symbol], len);
    --remaining[len];
  }
  for (; filled < mainSize; filled <<= 1) std::memcpy(table + filled, table, filled * sizeof *table);

  // Longer codes go to sub-tables that the main slot of their first
  // mainBits bits points to.
  for (; i < codeCount; ++i) {
    const unsigned symbol = sorted[i];
    const unsigned len = lengths[symbol];
    const unsigned reversed = reverseCode(nextCode[len]++, len);
    const unsigned prefix = reversed & mainMask;
    if (prefix != currentPrefix) {
      // The sub-table is as deep as the longest code under this prefix:
      // go down until the codes met so far fill the prefix's subtree.
      unsigned depth = len - mainBits;
      int slots = 1 << depth;
      while (depth + mainBits < maxLength) {
        slots -= static_cast<int>(remaining[depth + mainBits]);
        if (slots <= 0) break;
        ++depth;
        slots <<= 1;
      }
      const size_t size = size_t{1} << depth;
      if (nextSubtable + size > capacity) return false;
      table[prefix] = subtablePointer(static_cast<uint32_t>(nextSubtable), depth, mainBits);
      subStart = nextSubtable;
      subBits = depth;
      nextSubtable += size;
      currentPrefix = prefix;
    }
    const unsigned subLength = len - mainBits;
    const uint32_t e = withCode(symbolEntries[symbol], subLength);
    for (size_t at = reversed >> mainBits; at < (size_t{1} << subBits); at += size_t{1} << subLength) {
      table[subStart + at] = e;
    }
    --remaining[len];
  }
  return true;
}

}  // namespace brelune::zip::huffman
