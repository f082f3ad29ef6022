// Deflating a stream in chunks, each primed with the bytes before it: the
// chunks joined in order must be one deflate stream that zlib (an
// independent decoder) inflates back to the input, whatever the cuts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "Deflater.h"
#include "RawInflate.h"

namespace brelune::zip {
namespace {

using Bytes = std::vector<uint8_t>;
using test::inflateRaw;

// Words, random bytes and repeats at every distance up to the window's,
// so that matches cross every cut.
Bytes mixedBytes(size_t size, uint32_t seed) {
  static const char* const words[] = {"sauvegarde ", "archive ", "dossier ", "fichier\n", "zip "};
  std::mt19937 generator(seed);
  Bytes bytes;
  while (bytes.size() < size) {
    const uint32_t r = generator();
    if (r % 4 == 0 && bytes.size() > 40000) {
      const size_t back = 1 + (r >> 4) % 32768;
      const size_t length = 3 + (r >> 20) % 300;
      for (size_t i = 0; i < length; ++i)
        bytes.push_back(bytes[bytes.size() - back]);
    } else if (r % 4 == 1) {
      for (int i = 0; i < 64; ++i)
        bytes.push_back(static_cast<uint8_t>(generator()));
    } else {
      const char* word = words[(r >> 8) % 5];
      bytes.insert(bytes.end(), word, word + std::strlen(word));
    }
  }
  bytes.resize(size);
  return bytes;
}

// Deflates input in chunks of chunkSize, each primed with all the input
// before it, and joins the outputs.
Bytes deflateInChunks(Deflater& deflater, int level, const Bytes& input, size_t chunkSize,
                      std::vector<size_t>* chunkEnds = nullptr) {
  Bytes joined;
  size_t offset = 0;
  do {
    const size_t size = std::min(chunkSize, input.size() - offset);
    MemorySource source(input.data() + offset, size);
    VectorSink sink;
    const DeflateChunk chunk{input.data(), offset, offset + size == input.size()};
    const DeflateResult result = deflater.deflate(level, source, sink, StoredFallback::Forbidden, chunk);
    EXPECT_FALSE(result.stored);
    EXPECT_EQ(result.inputSize, size);
    EXPECT_EQ(result.outputSize, sink.bytes().size());
    joined.insert(joined.end(), sink.bytes().begin(), sink.bytes().end());
    if (chunkEnds != nullptr)
      chunkEnds->push_back(joined.size());
    offset += size;
  } while (offset < input.size());
  return joined;
}

TEST(ChunkDeflate, JoinedChunksInflateBackAtEveryLevelAndCut) {
  const Bytes mixed = mixedBytes(700000, 1);
  std::mt19937 generator(2);
  Bytes random(300000);
  for (auto& byte : random)
    byte = static_cast<uint8_t>(generator());
  const Bytes zeros(400000, 0);
  Deflater deflater;
  for (const auto& [name, input] : {std::pair{"mixed", &mixed}, {"random", &random}, {"zeros", &zeros}}) {
    for (const int level : {1, 4, 9}) {
      for (const size_t chunkSize : {size_t{65536}, size_t{100001}, size_t{262144}}) {
        SCOPED_TRACE(std::string(name) + " level " + std::to_string(level) + " chunk " + std::to_string(chunkSize));
        std::vector<size_t> chunkEnds;
        const Bytes joined = deflateInChunks(deflater, level, *input, chunkSize, &chunkEnds);
        EXPECT_EQ(inflateRaw(joined, input->size()), *input);
        // Each chunk but the last ends with the empty stored block of a
        // sync flush.
        chunkEnds.pop_back();
        for (const size_t end : chunkEnds) {
          ASSERT_GE(end, 4u);
          EXPECT_EQ(Bytes(joined.begin() + static_cast<ptrdiff_t>(end) - 4, joined.begin() + static_cast<ptrdiff_t>(end)),
                    (Bytes{0x00, 0x00, 0xFF, 0xFF}));
        }
      }
    }
  }
}

// A chunk repeating the last 30 000 bytes before it costs a few bytes when
// primed with them, and as much as new data when not.
TEST(ChunkDeflate, PrimingLetsMatchesReachIntoTheBytesBefore) {
  std::mt19937 generator(3);
  Bytes before(100000);
  for (auto& byte : before)
    byte = static_cast<uint8_t>(generator());
  const Bytes repeat(before.end() - 30000, before.end());
  Deflater deflater;
  VectorSink primed;
  MemorySource source(repeat.data(), repeat.size());
  deflater.deflate(9, source, primed, StoredFallback::Forbidden, DeflateChunk{before.data(), before.size(), true});
  EXPECT_LT(primed.bytes().size(), 1000u);

  Bytes whole = before;
  whole.insert(whole.end(), repeat.begin(), repeat.end());
  // The bytes before as a first, non-final chunk, then the primed one.
  MemorySource first(before.data(), before.size());
  VectorSink firstSink;
  deflater.deflate(9, first, firstSink, StoredFallback::Forbidden, DeflateChunk{nullptr, 0, false});
  Bytes stream = firstSink.bytes();
  stream.insert(stream.end(), primed.bytes().begin(), primed.bytes().end());
  EXPECT_EQ(inflateRaw(stream, whole.size()), whole);

  VectorSink unprimed;
  MemorySource again(repeat.data(), repeat.size());
  deflater.deflate(9, again, unprimed);
  EXPECT_GT(unprimed.bytes().size(), 30000u);
}

}  // namespace
}  // namespace brelune::zip
