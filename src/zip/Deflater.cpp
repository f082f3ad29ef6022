#include "Deflater.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstring>

#include "DeflateBlock.h"
#include "DeflateFormat.h"

namespace brelune::zip {

namespace deflate {

// How hard each level looks for matches.
struct LevelConfig {
  bool lazy;           // look one byte ahead for a longer match
  int searchDepth;     // chain links followed per search
  int niceLength;      // a match this long ends the search
  int goodLength;      // lazy: a pending match this long quarters the next search
  int lazyLength;      // lazy: a pending match this long is taken without looking ahead
  int maxInsertLength; // greedy: longer matches are not entered in the hash chains
  bool useHash3;       // look for 3-byte matches
  bool splitBlocks;    // end a block early where the data changes
};

constexpr std::array<LevelConfig, 10> kLevels = {{
    {false, 0, 0, 0, 0, 0, false, false},      // 0: not used (stored by the caller)
    {false, 2, 16, 0, 0, 8, false, false},     // 1
    {false, 6, 32, 0, 0, 16, true, true},      // 2
    {false, 12, 64, 0, 0, 32, true, true},     // 3
    {true, 12, 64, 8, 16, 0, true, true},      // 4
    {true, 20, 96, 16, 32, 0, true, true},     // 5
    {true, 40, 128, 16, 64, 0, true, true},    // 6
    {true, 64, 160, 32, 128, 0, true, true},   // 7
    {true, 128, 258, 32, 258, 0, true, true},  // 8
    {true, 512, 258, 32, 258, 0, true, true},  // 9
}};

}  // namespace deflate

using namespace deflate;

namespace {

// The window keeps 32 KB of history behind the current position and reads
// ahead in large pieces, so it slides (and the hash tables are rebased)
// only once per 256 KB of input.
constexpr int kHistory = kWindowSize;
constexpr int kReadAhead = 256 * 1024;
constexpr int kWindowBytes = kHistory + kReadAhead;
// Bytes past the window's end that wide loads may touch.
constexpr int kWindowPadding = 16;
// Below this many bytes ahead the window is refilled, so a match search
// and its lazy steps always see a full 258 bytes until the input ends.
constexpr int kLookahead = 1024;
// A block's bytes are kept when the window slides, as long as they fit,
// so a block that turns out incompressible can still be stored.
constexpr int kMaxKeptBlock = 200 * 1024;

constexpr int kHash4Bits = 16;
constexpr int kHash3Bits = 15;
constexpr int kChainMask = kWindowSize - 1;
// The tables hold stamps: window position + m_stampOffset. "No position"
// lies far below any cut-off; the offset is brought back to 0 (clearing or
// rebasing the tables) before stamps could come near the int32 limit.
constexpr int32_t kNoPosition = INT32_MIN / 2;
constexpr int32_t kMaxStampOffset = 1 << 30;

// One coded block is at most 32767 items of 48 bits plus its code tables.
constexpr int kOutputBytes = 256 * 1024;
constexpr int kOutputPadding = 64;

// Stored blocks hold at most 65535 bytes each.
constexpr int kMaxStoredBlock = 65535;

// Input is probed for compressibility a stored block's worth at a time.
constexpr int kProbeBytes = kMaxStoredBlock;
// A probe at a block's start needs its bytes in the window at once: the
// window then keeps only its history, so a slide always makes room.
static_assert(kHistory + kProbeBytes <= kWindowBytes);

inline uint32_t load32(const uint8_t* p) {
  uint32_t value;
  std::memcpy(&value, p, sizeof value);
  return value;
}

inline uint64_t load64(const uint8_t* p) {
  uint64_t value;
  std::memcpy(&value, p, sizeof value);
  return value;
}

inline uint32_t hash4(uint32_t fourBytes) {
  return (fourBytes * 0x1E35A7BDu) >> (32 - kHash4Bits);
}

inline uint32_t hash3(uint32_t fourBytes) {
  return ((fourBytes << 8) * 0x1E35A7BDu) >> (32 - kHash3Bits);
}

// Length of the common prefix of a and b, knowing the first 4 bytes agree,
// at most maxLength.
inline int matchLength(const uint8_t* a, const uint8_t* b, int maxLength) {
  int length = 4;
  while (length < maxLength) {
    const uint64_t difference = load64(a + length) ^ load64(b + length);
    if (difference != 0) {
      length += std::countr_zero(difference) >> 3;
      return std::min(length, maxLength);
    }
    length += 8;
  }
  return maxLength;
}

// Rough worth of a match: four per byte covered, less the bits of its
// distance, so a match one byte longer but much farther away is no gain.
inline int matchScore(int length, unsigned distance) {
  return length * 4 - std::bit_width(distance);
}

uint64_t storedBitCount(uint64_t byteCount) {
  const uint64_t blockCount = byteCount == 0 ? 1 : (byteCount + kMaxStoredBlock - 1) / kMaxStoredBlock;
  // Header, padding to a byte (7 bits at worst), length and complement.
  return blockCount * (3 + 7 + 32) + byteCount * 8;
}

}  // namespace

Deflater::Deflater()
    : m_window(new uint8_t[kWindowBytes + kWindowPadding]()),
      m_head4(new int32_t[size_t{1} << kHash4Bits]),
      m_head3(new int32_t[size_t{1} << kHash3Bits]),
      m_chain(new int32_t[kWindowSize]()),
      m_output(new uint8_t[kOutputBytes + kOutputPadding]),
      m_block(std::make_unique<DeflateBlock>()) {
  std::fill_n(m_head4.get(), size_t{1} << kHash4Bits, kNoPosition);
  std::fill_n(m_head3.get(), size_t{1} << kHash3Bits, kNoPosition);
}

Deflater::~Deflater() = default;

uint16_t Deflater::levelFlags(int level) {
  if (level == 1 || level == 2)
    return 4;
  if (level == 8 || level == 9)
    return 2;
  return 0;
}

DeflateResult Deflater::deflate(int level, DeflateSource& source, DeflateSink& sink, StoredFallback fallback,
                                const DeflateChunk& chunk) {
  const LevelConfig& config = kLevels[std::clamp(level, 1, 9)];
  m_source = &source;
  m_sink = &sink;
  m_fallback = fallback;
  m_result = DeflateResult{};
  m_inputEnded = false;
  m_anyBlockWritten = false;
  m_lastBlockWritten = false;
  m_streamEnds = chunk.last;
  m_nextProbe = 0;
  m_unhashedStart = kNoneUnhashed;
  m_position = 0;
  m_end = 0;
  m_nextInsert = 0;
  m_blockStart = 0;
  m_blockByteCount = 0;
  m_useHash3 = config.useHash3;
  m_splitBlocks = config.splitBlocks;
  m_tooFarForThree = config.lazy ? 8192 : 4096;
  // Every stamp of an earlier run (however it ended) lies below the current
  // offset + kWindowBytes, so moving the offset past that plus a window puts
  // them all behind this run's first cut-off: no clearing between files.
  m_stampOffset += kWindowBytes + kWindowSize;
  if (m_stampOffset > kMaxStampOffset) {
    std::fill_n(m_head4.get(), size_t{1} << kHash4Bits, kNoPosition);
    std::fill_n(m_head3.get(), size_t{1} << kHash3Bits, kNoPosition);
    m_stampOffset = 0;
  }
  m_block->clear();
  m_bits.reset(m_output.get());

  prime(chunk);
  if (config.lazy)
    compressLazy(config);
  else
    compressGreedy(config);
  // A chunk whose last block happened to end with its input has nothing
  // more to flush before its closing stored block.
  if (!m_lastBlockWritten && (chunk.last || m_block->itemCount() != 0))
    flushBlock(chunk.last);
  if (!chunk.last)
    DeflateBlock::writeStoredHeader(m_bits, 0, false);
  if (!m_result.stored) {
    m_bits.alignToByte();
    handOver();
  }
  m_source = nullptr;
  m_sink = nullptr;
  return m_result;
}

// Puts the chunk's dictionary in the window as history, then reads the
// first input. The dictionary's last positions hash bytes of the input, so
// they are entered once it is there.
void Deflater::prime(const DeflateChunk& chunk) {
  const size_t size = std::min(chunk.dictionarySize, static_cast<size_t>(kHistory));
  if (size != 0)
    std::memcpy(m_window.get(), chunk.dictionary + (chunk.dictionarySize - size), size);
  const int history = static_cast<int>(size);
  m_position = history;
  m_end = history;
  m_blockStart = history;
  refill();
  for (int position = 0; position < history; ++position)
    insert(position);
  m_nextInsert = history;
}

void Deflater::refill() {
  fillAhead(kLookahead);
}

void Deflater::fillAhead(int byteCount) {
  while (!m_inputEnded && m_end - m_position < byteCount) {
    if (m_end == kWindowBytes)
      slide();
    const size_t count = m_source->read(m_window.get() + m_end, static_cast<size_t>(kWindowBytes - m_end));
    if (count == 0)
      m_inputEnded = true;
    m_end += static_cast<int>(count);
    m_result.inputSize += count;
  }
}

void Deflater::slide() {
  int keep = kHistory;
  const int blockSpan = m_position - m_blockStart;
  if (m_blockStart >= 0 && blockSpan <= kMaxKeptBlock)
    keep = std::max(keep, blockSpan);
  const int shift = m_position - keep;
  std::memmove(m_window.get(), m_window.get() + shift, static_cast<size_t>(m_end - shift));
  m_position -= shift;
  m_end -= shift;
  m_nextInsert -= shift;
  m_blockStart -= shift;
  m_nextProbe -= shift;
  if (m_unhashedStart != kNoneUnhashed)
    m_unhashedStart -= shift;
  // Positions drop by shift, so the offset grows by it and every stamp in
  // the tables keeps its meaning; only a large offset needs a rebase.
  m_stampOffset += shift;
  if (m_stampOffset > kMaxStampOffset) {
    const int32_t delta = m_stampOffset;
    auto rebase = [delta](int32_t* table, size_t count) {
      for (size_t i = 0; i < count; ++i)
        table[i] = table[i] > kNoPosition + delta ? table[i] - delta : kNoPosition;
    };
    rebase(m_head4.get(), size_t{1} << kHash4Bits);
    rebase(m_head3.get(), size_t{1} << kHash3Bits);
    rebase(m_chain.get(), kWindowSize);
    m_stampOffset = 0;
  }
}

inline void Deflater::insert(int position) {
  const uint32_t bytes = load32(m_window.get() + position);
  const int32_t stamp = position + m_stampOffset;
  if (m_useHash3)
    m_head3[hash3(bytes)] = stamp;
  int32_t& head = m_head4[hash4(bytes)];
  m_chain[stamp & kChainMask] = head;
  head = stamp;
}

// Enters position in the hash tables and returns the length of the longest
// match found there that is longer than lengthToBeat (0 when none), with its
// distance.
inline int Deflater::findMatch(int position, int maxLength, int lengthToBeat, int searchDepth,
                               int niceLength, unsigned& distance) {
  // Candidates are stamps; stamp - m_stampOffset is their window position.
  const uint8_t* window = m_window.get();
  const int32_t offset = m_stampOffset;
  const int32_t stamp = position + offset;
  const uint8_t* current = window + position;
  const uint32_t bytes = load32(current);
  const int32_t cutoff = stamp - kWindowSize;
  int bestLength = 0;

  if (m_useHash3) {
    int32_t& head = m_head3[hash3(bytes)];
    const int32_t candidate = head;
    head = stamp;
    if (lengthToBeat < 3 && maxLength >= 3 && candidate > cutoff && stamp - candidate <= m_tooFarForThree &&
        ((load32(window + (candidate - offset)) ^ bytes) & 0xFFFFFF) == 0) {
      bestLength = 3;
      distance = static_cast<unsigned>(stamp - candidate);
    }
  }

  int32_t& head = m_head4[hash4(bytes)];
  int32_t candidate = head;
  m_chain[stamp & kChainMask] = candidate;
  head = stamp;
  m_nextInsert = position + 1;
  if (maxLength < 4)
    return bestLength;
  niceLength = std::min(niceLength, maxLength);

  // A candidate must agree on the 4 bytes ending one past the length to
  // beat before the full comparison; most false ones fail that first test.
  int threshold = std::max({lengthToBeat, bestLength, 3});
  while (candidate > cutoff && searchDepth-- > 0) {
    const uint8_t* match = window + (candidate - offset);
    if (load32(match + threshold - 3) == load32(current + threshold - 3) && load32(match) == bytes) {
      const int length = matchLength(match, current, maxLength);
      if (length > threshold) {
        bestLength = length;
        threshold = length;
        distance = static_cast<unsigned>(stamp - candidate);
        if (length >= niceLength)
          break;
      }
    }
    candidate = m_chain[candidate & kChainMask];
  }
  return bestLength > lengthToBeat ? bestLength : 0;
}

void Deflater::compressGreedy(const LevelConfig& config) {
  for (;;) {
    if (m_end - m_position < kLookahead)
      refill();
    if (m_position >= m_end)
      return;
    if (m_blockByteCount == 0 && m_position >= m_nextProbe && storeWhenIncompressible())
      continue;
    const int maxLength = std::min(kMaxMatch, m_end - m_position);
    unsigned distance = 0;
    const int length = findMatch(m_position, maxLength, 0, config.searchDepth, config.niceLength, distance);
    if (length < kMinMatch) {
      emitLiteral(m_window[m_position]);
      ++m_position;
      continue;
    }
    emitMatch(length, distance);
    if (length <= config.maxInsertLength) {
      for (int p = m_position + 1; p < m_position + length; ++p)
        insert(p);
    }
    m_position += length;
    m_nextInsert = m_position;
  }
}

void Deflater::compressLazy(const LevelConfig& config) {
  for (;;) {
    if (m_end - m_position < kLookahead)
      refill();
    if (m_position >= m_end)
      return;
    if (m_blockByteCount == 0 && m_position >= m_nextProbe && storeWhenIncompressible())
      continue;
    int maxLength = std::min(kMaxMatch, m_end - m_position);
    unsigned distance = 0;
    int length = findMatch(m_position, maxLength, 0, config.searchDepth, config.niceLength, distance);
    if (length < kMinMatch) {
      emitLiteral(m_window[m_position]);
      ++m_position;
      continue;
    }
    // Look one byte ahead while that gives a longer match; each step turns
    // the byte at the current position into a literal.
    while (length < config.lazyLength && m_position + 1 < m_end) {
      maxLength = std::min(kMaxMatch, m_end - m_position - 1);
      const int depth = length >= config.goodLength ? config.searchDepth >> 2 : config.searchDepth;
      unsigned nextDistance = 0;
      const int nextLength = findMatch(m_position + 1, maxLength, length, depth, config.niceLength, nextDistance);
      if (nextLength == 0 || matchScore(nextLength, nextDistance) <= matchScore(length, distance))
        break;
      emitLiteral(m_window[m_position]);
      ++m_position;
      length = nextLength;
      distance = nextDistance;
    }
    emitMatch(length, distance);
    const int matchEnd = m_position + length;
    for (int p = m_nextInsert; p < matchEnd; ++p)
      insert(p);
    m_position = matchEnd;
    m_nextInsert = matchEnd;
  }
}

inline void Deflater::emitLiteral(uint8_t byte) {
  m_block->addLiteral(byte);
  ++m_blockByteCount;
  endBlockWhenDue();
}

inline void Deflater::emitMatch(int length, unsigned distance) {
  m_block->addMatch(static_cast<unsigned>(length), distance);
  m_blockByteCount += length;
  endBlockWhenDue();
}

inline void Deflater::endBlockWhenDue() {
  if (m_block->isFull() ||
      (m_splitBlocks && m_block->isDueForSplitCheck() && m_block->mixHasChanged(m_blockByteCount)))
    flushBlock(false);
}

void Deflater::flushBlock(bool last) {
  DeflateBlock& block = *m_block;
  if (!m_anyBlockWritten) {
    // Bytes 7..127 count as text, 0..6 and 128..255 as binary.
    uint64_t textCount = 0;
    uint64_t binaryCount = 0;
    for (int byte = 0; byte < 256; ++byte)
      (byte >= 7 && byte < 128 ? textCount : binaryCount) += block.literalFrequency(byte);
    m_result.looksLikeText = textCount / 4 >= binaryCount;
  }
  block.plan();
  const uint64_t codedBits = block.codedBitCount();
  const uint8_t* data = m_blockStart >= 0 ? m_window.get() + m_blockStart : nullptr;
  const uint64_t byteCount = static_cast<uint64_t>(m_blockByteCount);

  if (last && !m_anyBlockWritten && m_fallback == StoredFallback::Allowed && data != nullptr &&
      byteCount <= (codedBits + 7) / 8) {
    // The whole input is one block that deflate would not shrink.
    if (byteCount != 0)
      m_sink->write(data, byteCount);
    m_result.stored = true;
    m_result.outputSize = byteCount;
  } else if (data != nullptr && storedBitCount(byteCount) < codedBits) {
    writeStoredBlocks(data, byteCount, last);
  } else {
    block.writeCoded(m_bits, last);
    handOver();
  }
  m_anyBlockWritten = true;
  m_lastBlockWritten = last;
  block.clear();
  m_blockStart += m_blockByteCount;
  m_blockByteCount = 0;
}

// At the start of a block, looks at the stretch ahead; when deflate could
// not make it noticeably smaller, writes it as a stored block without
// searching it for matches and returns true.
bool Deflater::storeWhenIncompressible() {
  fillAhead(kProbeBytes);
  const int size = std::min(kProbeBytes, m_end - m_position);
  m_nextProbe = m_position + size;
  const uint8_t* data = m_window.get() + m_position;
  if (size < static_cast<int>(CompressibilityProbe::kMinBytes) ||
      !m_probe.isIncompressible(data, static_cast<size_t>(size), static_cast<size_t>(std::min(m_position, kHistory)))) {
    hashStoredStretch();
    return false;
  }

  if (!m_anyBlockWritten)
    m_result.looksLikeText = m_probe.textBytes() / 4 >= m_probe.binaryBytes();
  const bool last = m_streamEnds && m_inputEnded && m_position + size == m_end;
  if (last && !m_anyBlockWritten && m_fallback == StoredFallback::Allowed && size <= DeflateBlock::kMaxItems) {
    // The whole input, no longer than one block, would not shrink.
    m_sink->write(data, static_cast<size_t>(size));
    m_result.stored = true;
    m_result.outputSize = static_cast<uint64_t>(size);
  } else {
    writeStoredBlocks(data, static_cast<uint64_t>(size), last);
  }
  m_anyBlockWritten = true;
  m_lastBlockWritten = last;
  // Its strings go in the hash tables only if the next stretch is searched.
  if (m_unhashedStart == kNoneUnhashed)
    m_unhashedStart = m_position;
  m_position += size;
  m_nextInsert = m_position;
  m_blockStart = m_position;
  return true;
}

// Enters the strings of the stored stretch just behind the position that a
// match from here can still reach, before the match search resumes.
void Deflater::hashStoredStretch() {
  if (m_unhashedStart == kNoneUnhashed)
    return;
  for (int position = std::max(m_unhashedStart, m_position - kWindowSize); position < m_position; ++position)
    insert(position);
  m_unhashedStart = kNoneUnhashed;
}

void Deflater::writeStoredBlocks(const uint8_t* data, uint64_t byteCount, bool last) {
  uint64_t left = byteCount;
  do {
    const unsigned piece = static_cast<unsigned>(std::min<uint64_t>(left, kMaxStoredBlock));
    left -= piece;
    DeflateBlock::writeStoredHeader(m_bits, piece, last && left == 0);
    handOver();
    if (piece != 0)
      m_sink->write(data, piece);
    m_result.outputSize += piece;
    data += piece;
  } while (left != 0);
}

void Deflater::handOver() {
  const size_t count = static_cast<size_t>(m_bits.position() - m_output.get());
  if (count == 0)
    return;
  m_sink->write(m_output.get(), count);
  m_result.outputSize += count;
  // The bits of a partial byte stay in the writer's register.
  m_bits.setPosition(m_output.get());
}

}  // namespace brelune::zip
