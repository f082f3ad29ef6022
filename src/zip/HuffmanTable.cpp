// Canonical Huffman decoding tables.
#include "HuffmanTable.h"

#include <array>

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
  unsigned count[kMaxCodeLength + 1] = {};
  for (unsigned s = 0; s < symbolCount; ++s) ++count[lengths[s]];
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
  for (unsigned s = 0; s < symbolCount; ++s) {
    if (lengths[s] != 0) sorted[offsets[lengths[s]]++] = static_cast<uint16_t>(s);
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

  for (unsigned i = 0; i < codeCount; ++i) {
    const unsigned s = sorted[i];
    const unsigned len = lengths[s];
    const unsigned reversed = reverseCode(nextCode[len]++, len);
    if (len <= mainBits) {
      const uint32_t e = symbolEntries[s] | len;
      for (size_t at = reversed; at < mainSize; at += size_t{1} << len) table[at] = e;
    } else {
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
        table[prefix] = entry(static_cast<uint32_t>(nextSubtable), kSubtable, depth) | mainBits;
        subStart = nextSubtable;
        subBits = depth;
        nextSubtable += size;
        currentPrefix = prefix;
      }
      const unsigned subLength = len - mainBits;
      const uint32_t e = symbolEntries[s] | subLength;
      for (size_t at = reversed >> mainBits; at < (size_t{1} << subBits); at += size_t{1} << subLength) {
        table[subStart + at] = e;
      }
    }
    --remaining[len];
  }
  return true;
}

}  // namespace brelune::zip::huffman
