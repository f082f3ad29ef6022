#include "HuffmanCode.h"

#include <algorithm>
#include <array>

#include "DeflateFormat.h"

namespace brelune::zip::deflate {

namespace {

constexpr int kMaxSymbols = kLiteralLengthSymbols;

uint16_t reverseBits(uint16_t code, int length) {
  uint16_t reversed = 0;
  for (int i = 0; i < length; ++i) {
    reversed = static_cast<uint16_t>((reversed << 1) | (code & 1));
    code >>= 1;
  }
  return reversed;
}

}  // namespace

void HuffmanCode::build(const uint32_t* frequencies, int symbolCount, int maxLength,
                        uint8_t* lengths, uint16_t* codes) {
  computeLengths(frequencies, symbolCount, maxLength, lengths);
  assignCodes(lengths, symbolCount, codes);
}

void HuffmanCode::computeLengths(const uint32_t* frequencies, int symbolCount, int maxLength,
                                 uint8_t* lengths) {
  // Used symbols sorted by frequency, ties by symbol, packed as
  // frequency << 10 | symbol so one integer sort does it.
  std::array<uint64_t, kMaxSymbols> sorted;
  int used = 0;
  for (int symbol = 0; symbol < symbolCount; ++symbol) {
    lengths[symbol] = 0;
    if (frequencies[symbol] != 0)
      sorted[used++] = (static_cast<uint64_t>(frequencies[symbol]) << 10) | symbol;
  }
  if (used == 0)
    return;
  if (used == 1) {
    const int symbol = static_cast<int>(sorted[0] & 1023);
    lengths[symbol] = 1;
    lengths[symbol == 0 ? 1 : 0] = 1;
    return;
  }
  std::sort(sorted.begin(), sorted.begin() + used);

  // Two-queue Huffman: leaves 0..used-1 in frequency order, internal nodes
  // used..2*used-2 created in non-decreasing weight order.
  std::array<uint64_t, 2 * kMaxSymbols> weight;
  std::array<uint16_t, 2 * kMaxSymbols> parent;
  for (int i = 0; i < used; ++i)
    weight[i] = sorted[i] >> 10;
  int nextLeaf = 0;
  int nextNode = used;
  const int root = 2 * used - 2;
  for (int node = used; node <= root; ++node) {
    int picked[2];
    for (int& pick : picked) {
      if (nextLeaf < used && (nextNode >= node || weight[nextLeaf] <= weight[nextNode]))
        pick = nextLeaf++;
      else
        pick = nextNode++;
    }
    weight[node] = weight[picked[0]] + weight[picked[1]];
    parent[picked[0]] = static_cast<uint16_t>(node);
    parent[picked[1]] = static_cast<uint16_t>(node);
  }
  // Depths, reusing weight[] from the root down.
  weight[root] = 0;
  std::array<int, 2 * kMaxSymbols> lengthCount{};
  int deepest = 0;
  for (int node = root - 1; node >= 0; --node) {
    weight[node] = weight[parent[node]] + 1;
    if (node < used) {
      const int depth = static_cast<int>(weight[node]);
      ++lengthCount[depth];
      deepest = std::max(deepest, depth);
    }
  }

  // Repair the counts when the tree is too deep: two leaves at the deepest
  // level become one leaf one level up plus a sibling for a leaf moved down
  // from the nearest shorter level.
  for (int depth = deepest; depth > maxLength; --depth) {
    while (lengthCount[depth] > 0) {
      int shorter = depth - 2;
      while (lengthCount[shorter] == 0)
        --shorter;
      lengthCount[depth] -= 2;
      lengthCount[depth - 1] += 1;
      lengthCount[shorter + 1] += 2;
      lengthCount[shorter] -= 1;
    }
  }
  deepest = std::min(deepest, maxLength);

  // Longest codes to the least frequent symbols.
  int index = 0;
  for (int length = deepest; length >= 1; --length)
    for (int n = lengthCount[length]; n > 0; --n)
      lengths[sorted[index++] & 1023] = static_cast<uint8_t>(length);
}

void HuffmanCode::assignCodes(const uint8_t* lengths, int symbolCount, uint16_t* codes) {
  std::array<uint16_t, kMaxCodeLength + 2> count{};
  for (int symbol = 0; symbol < symbolCount; ++symbol)
    ++count[lengths[symbol]];
  count[0] = 0;
  std::array<uint16_t, kMaxCodeLength + 2> next{};
  uint16_t code = 0;
  for (int length = 1; length <= kMaxCodeLength; ++length) {
    code = static_cast<uint16_t>((code + count[length - 1]) << 1);
    next[length] = code;
  }
  for (int symbol = 0; symbol < symbolCount; ++symbol) {
    const int length = lengths[symbol];
    codes[symbol] = length == 0 ? 0 : reverseBits(next[length]++, length);
  }
}

}  // namespace brelune::zip::deflate
