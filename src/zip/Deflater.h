// The deflate compressor (RFC 1951 raw streams, levels 1 to 9).
//
// Matches are found with hash chains over 4-byte strings, plus a one-entry
// table over 3-byte strings for the short matches the chains cannot see.
// Levels 1 to 3 take the first good match (greedy), levels 4 to 9 look one
// byte ahead for a longer one (lazy). Each block is written with whichever of
// a dynamic code, the fixed code or a stored copy takes the fewest bits.
//
// One Deflater owns its work areas (window, hash tables, block items, output
// buffer), about 1.3 MB allocated at construction; the zip writer makes one
// per Zip and reuses it for every file.
#pragma once

#include <cstdint>
#include <memory>

#include "BitWriter.h"
#include "CompressibilityProbe.h"
#include "DeflateStream.h"

namespace brelune::zip {

namespace deflate {
class DeflateBlock;
struct LevelConfig;
}  // namespace deflate

// Whether a run may give up deflating: a whole input that fits one block and
// would not shrink is then handed over as it is (a stored zip entry). A raw
// stream for any other use must stay deflate data.
enum class StoredFallback { Allowed, Forbidden };

// A run that is one chunk of a longer stream cut into pieces deflated
// separately (on several threads) and joined in order. Priming with the
// bytes that came before lets matches reach back into them, as they would in
// one run; a chunk that is not the last ends with an empty stored block (a
// sync flush), so it ends on a byte boundary and the next chunk's output
// follows it as is. The default is a whole stream.
struct DeflateChunk {
  const uint8_t* dictionary = nullptr;  // only its last 32 KiB are used
  size_t dictionarySize = 0;
  bool last = true;
};

struct DeflateResult {
  uint64_t inputSize = 0;
  uint64_t outputSize = 0;
  // The output is the input itself, not deflate data.
  bool stored = false;
  // The first block's literals looked like text: printable bytes at least
  // four times as many as the others.
  bool looksLikeText = true;
};

class Deflater {
 public:
  Deflater();
  ~Deflater();
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;

  // Compresses all of source into sink at level 1..9 (values outside are
  // clamped). Exceptions from the source or the sink pass through; the
  // Deflater stays usable.
  DeflateResult deflate(int level, DeflateSource& source, DeflateSink& sink,
                        StoredFallback fallback = StoredFallback::Forbidden, const DeflateChunk& chunk = {});

  // Bits 1 and 2 of a zip entry's general purpose flags for a level:
  // 4 (fast) for 1 and 2, 2 (maximum) for 8 and 9, 0 otherwise.
  static uint16_t levelFlags(int level);

 private:
  void prime(const DeflateChunk& chunk);
  void refill();
  void fillAhead(int byteCount);
  bool storeWhenIncompressible();
  void hashStoredStretch();
  void writeStoredBlocks(const uint8_t* data, uint64_t byteCount, bool last);
  void slide();
  void insert(int position);
  int findMatch(int position, int maxLength, int lengthToBeat, int searchDepth, int niceLength,
                unsigned& distance);
  void compressGreedy(const deflate::LevelConfig& config);
  void compressLazy(const deflate::LevelConfig& config);
  void emitLiteral(uint8_t byte);
  void emitMatch(int length, unsigned distance);
  void endBlockWhenDue();
  void flushBlock(bool last);
  void handOver();

  std::unique_ptr<uint8_t[]> m_window;
  std::unique_ptr<int32_t[]> m_head4;
  std::unique_ptr<int32_t[]> m_head3;
  std::unique_ptr<int32_t[]> m_chain;
  std::unique_ptr<uint8_t[]> m_output;
  std::unique_ptr<deflate::DeflateBlock> m_block;
  deflate::CompressibilityProbe m_probe;
  deflate::BitWriter m_bits;

  // The run in progress.
  DeflateSource* m_source = nullptr;
  DeflateSink* m_sink = nullptr;
  StoredFallback m_fallback = StoredFallback::Forbidden;
  DeflateResult m_result;
  bool m_inputEnded = false;
  bool m_anyBlockWritten = false;
  bool m_lastBlockWritten = false;
  bool m_streamEnds = true;  // this run's input ends the stream (not a chunk before others)
  int m_nextProbe = 0;     // no stretch is probed before this position
  // Where the stored stretches behind the position begin, their strings not
  // yet in the hash tables.
  static constexpr int kNoneUnhashed = INT32_MIN;
  int m_unhashedStart = kNoneUnhashed;
  int m_position = 0;      // next byte to code, in the window
  int m_end = 0;           // end of the bytes read into the window
  int m_nextInsert = 0;    // first position not yet entered in the hash tables
  int m_blockStart = 0;    // where the current block's bytes begin; negative once slid out
  int m_blockByteCount = 0;
  int32_t m_stampOffset = 0;  // hash table entries are position + this
  bool m_useHash3 = true;
  bool m_splitBlocks = true;
  int m_tooFarForThree = 0;
};

}  // namespace brelune::zip
