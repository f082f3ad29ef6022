#include "CompressibilityProbe.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <numbers>

namespace brelune::zip::deflate {

namespace {

// A stretch is worth the match search when deflate could save at least
// this share of its bits.
constexpr double kWorthwhileShare = 1.0 / 100;

// What a match costs in bits, about: its length and distance codes with
// their extra bits.
constexpr double kMatchCostBits = 24;

inline uint32_t load32(const uint8_t* p) {
  uint32_t value;
  std::memcpy(&value, p, sizeof value);
  return value;
}

}  // namespace

bool CompressibilityProbe::isIncompressible(const uint8_t* data, size_t size, size_t historySize) {
  const double totalBits = 8.0 * static_cast<double>(size);
  const double bar = totalBits * kWorthwhileShare;
  double saving = entropySavingBits(data, size);
  if (saving >= bar)
    return false;
  saving += matchSavingBits(data, size, historySize);
  return saving < bar;
}

double CompressibilityProbe::entropySavingBits(const uint8_t* data, size_t size) {
  // Four tables so that runs of one byte value do not stall on one counter.
  std::array<std::array<uint32_t, 256>, 4> counts{};
  size_t i = 0;
  for (; i + 4 <= size; i += 4) {
    ++counts[0][data[i]];
    ++counts[1][data[i + 1]];
    ++counts[2][data[i + 2]];
    ++counts[3][data[i + 3]];
  }
  for (; i < size; ++i)
    ++counts[0][data[i]];

  const double n = static_cast<double>(size);
  double codedBits = n * std::log2(n);
  int valuesSeen = 0;
  m_textBytes = 0;
  for (int byte = 0; byte < 256; ++byte) {
    const uint32_t count = counts[0][byte] + counts[1][byte] + counts[2][byte] + counts[3][byte];
    if (count == 0)
      continue;
    ++valuesSeen;
    codedBits -= count * std::log2(static_cast<double>(count));
    if (byte >= 7 && byte < 128)
      m_textBytes += count;
  }
  m_binaryBytes = size - m_textBytes;
  // A sample understates the entropy of its source by about this much
  // (Miller-Madow); without it a short random stretch looks compressible.
  codedBits += (valuesSeen - 1) / (2 * std::numbers::ln2);
  return std::max(0.0, 8.0 * n - codedBits);
}

double CompressibilityProbe::matchSavingBits(const uint8_t* data, size_t size, size_t historySize) {
  // A greedy parse with a one-entry table per hash: it finds the repeats a
  // real search would, short of the farthest and the rarest. Every fourth
  // string of the history goes in the table first, enough to catch a
  // stretch that repeats it.
  m_lastSeen.fill(UINT32_MAX);
  const uint8_t* base = data - historySize;
  const auto slotOf = [this](uint32_t bytes) -> uint32_t& {
    return m_lastSeen[(bytes * 0x1E35A7BDu) >> (32 - kTableBits)];
  };
  for (size_t i = 0; i + 4 <= historySize; i += 4)
    slotOf(load32(base + i)) = static_cast<uint32_t>(i);

  double saving = 0;
  const size_t end = historySize + (size >= 4 ? size - 4 : 0);
  const size_t total = historySize + size;
  for (size_t i = historySize; i < end;) {
    const uint32_t bytes = load32(base + i);
    uint32_t& slot = slotOf(bytes);
    const uint32_t candidate = slot;
    slot = static_cast<uint32_t>(i);
    if (candidate == UINT32_MAX || load32(base + candidate) != bytes) {
      ++i;
      continue;
    }
    size_t length = 4;
    const size_t most = std::min<size_t>(258, total - i);
    while (length < most && base[candidate + length] == base[i + length])
      ++length;
    saving += std::max(0.0, 8.0 * static_cast<double>(length) - kMatchCostBits);
    i += length;
  }
  return saving;
}

}  // namespace brelune::zip::deflate
