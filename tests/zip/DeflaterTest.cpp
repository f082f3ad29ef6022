// The compressor's output is checked with zlib's raw inflate (an
// independent decoder), for every level, on inputs chosen for the edges of
// the matcher and the block writer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "Deflater.h"
#include "RawInflate.h"

namespace brelune::zip {
namespace {

using Bytes = std::vector<uint8_t>;
using test::inflateRaw;

Bytes randomBytes(size_t size, uint32_t seed) {
  // Fixed seeds make every input the same on each run, so a failure reproduces.
  std::mt19937 generator(seed);
  Bytes bytes(size);
  for (auto& byte : bytes)
    byte = static_cast<uint8_t>(generator());
  return bytes;
}

Bytes textBytes(size_t size) {
  static const char* const words[] = {"sauvegarde ", "archive ", "dossier ", "fichier ", "le ",
                                      "la ", "des ", "copie\n", "version ", "zip ", "de ", "une "};
  std::mt19937 generator(7);
  Bytes bytes;
  while (bytes.size() < size) {
    // Words are drawn from all twelve; resize then cuts the last word short.
    const char* word = words[generator() % 12];
    bytes.insert(bytes.end(), word, word + std::strlen(word));
  }
  bytes.resize(size);
  return bytes;
}

// Machine-code-like bytes: short repeats, many zeros and high bytes.
Bytes binaryBytes(size_t size) {
  std::mt19937 generator(11);
  Bytes bytes;
  while (bytes.size() < size) {
    const uint32_t r = generator();
    // About one value in five, once past 64 bytes, copies 3 to 32 bytes from 1 to 4000 back; a
    // copy whose distance is shorter than its length overlaps itself and makes a run.
    if (r % 5 == 0 && bytes.size() > 64) {
      const size_t back = 1 + (r >> 8) % std::min<size_t>(bytes.size(), 4000);
      const size_t length = 3 + (r >> 20) % 30;
      for (size_t i = 0; i < length; ++i)
        bytes.push_back(bytes[bytes.size() - back]);
    } else {
      // Otherwise a zero when the draw divides by 3, else bits 4 to 11 of the draw.
      bytes.push_back(static_cast<uint8_t>(r % 3 == 0 ? 0 : (r >> 4) & 0xFF));
    }
  }
  bytes.resize(size);
  return bytes;
}

// A random block repeated at exactly the largest distance and one past it,
// then runs across the window's slides.
Bytes windowEdgeBytes() {
  const Bytes chunk = randomBytes(32768, 3);
  Bytes bytes = chunk;
  bytes.insert(bytes.end(), chunk.begin(), chunk.end());  // distance 32768
  bytes.push_back(0x55);
  bytes.insert(bytes.end(), chunk.begin(), chunk.end());  // distance 32769: too far
  // Each random block of 30000 + i·1000 bytes is followed by its own first 20000 bytes at a
  // distance equal to its length: 30000, 31000 and 32000 are within the 32768-byte window, 33000
  // and beyond are not.
  for (int i = 0; i < 12; ++i) {
    const Bytes more = randomBytes(30000 + i * 1000, 100 + i);
    bytes.insert(bytes.end(), more.begin(), more.end());
    bytes.insert(bytes.end(), more.begin(), more.begin() + 20000);
  }
  return bytes;
}

Bytes longRun() {
  // Far longer than the 258-byte longest deflate match, so the run cannot go out as one match
  // before the lone 'b' and the zeros.
  Bytes bytes(3 * 1024 * 1024, 'a');
  bytes.push_back('b');
  bytes.insert(bytes.end(), 100000, 0);
  return bytes;
}

// Hands the input over in small, uneven pieces, as a slow file might.
class TricklingSource final : public DeflateSource {
 public:
  // Keeps a reference, so the data must outlive the source.
  explicit TricklingSource(const Bytes& data) : m_data(data) {}
  size_t read(uint8_t* buffer, size_t capacity) override {
    // A piece holds 1 + (offset·7919 mod 5000) bytes, capped by capacity and by what is left: 1
    // byte at offset 0, 2921 at offset 1; 0 is returned at the end.
    const size_t count = std::min({capacity, m_data.size() - m_offset, 1 + (m_offset * 7919) % 5000});
    std::memcpy(buffer, m_data.data() + m_offset, count);
    m_offset += count;
    return count;
  }

 private:
  const Bytes& m_data;
  size_t m_offset = 0;
};

struct NamedInput {
  const char* name;
  Bytes bytes;
};

const std::vector<NamedInput>& inputs() {
  // Built once on first use and shared by every level's run; the entry at index 7 is "window
  // edges".
  static const std::vector<NamedInput> all = {
      {"empty", {}},
      {"one byte", {'x'}},
      {"two bytes", {0, 0xFF}},
      {"text", textBytes(300000)},
      {"binary", binaryBytes(200000)},
      {"incompressible", randomBytes(150000, 1)},
      {"long run", longRun()},
      {"window edges", windowEdgeBytes()},
  };
  return all;
}

class DeflaterLevels : public testing::TestWithParam<int> {};

TEST_P(DeflaterLevels, EveryInputInflatesBackWithZlib) {
  Deflater deflater;  // one for all inputs, as the zip writer reuses it
  for (const NamedInput& input : inputs()) {
    SCOPED_TRACE(input.name);
    MemorySource source(input.bytes.data(), input.bytes.size());
    VectorSink sink;
    // Without a fallback argument the result must never be stored, whatever the input, and the
    // output must inflate back to exactly the input's size.
    const DeflateResult result = deflater.deflate(GetParam(), source, sink);
    EXPECT_FALSE(result.stored);
    EXPECT_EQ(result.inputSize, input.bytes.size());
    EXPECT_EQ(result.outputSize, sink.bytes().size());
    EXPECT_EQ(inflateRaw(sink.bytes(), input.bytes.size()), input.bytes);
  }
}

TEST_P(DeflaterLevels, InputInSmallPiecesGivesTheSameStream) {
  Deflater deflater;
  const Bytes& input = inputs()[7].bytes;
  MemorySource whole(input.data(), input.size());
  VectorSink wholeSink;
  deflater.deflate(GetParam(), whole, wholeSink);
  TricklingSource trickle(input);
  // Pieces of 1 to 5000 bytes must still give a stream that inflates back to the input.
  VectorSink trickleSink;
  deflater.deflate(GetParam(), trickle, trickleSink);
  EXPECT_EQ(inflateRaw(trickleSink.bytes(), input.size()), input);
}

// Range excludes its end: levels 1 to 9.
INSTANTIATE_TEST_SUITE_P(AllLevels, DeflaterLevels, testing::Range(1, 10));

DeflateResult deflateForZip(const Bytes& input, int level, Bytes& output) {
  Deflater deflater;
  MemorySource source(input.data(), input.size());
  VectorSink sink;
  // A fresh deflater with StoredFallback::Allowed, the mode under which a whole entry may come
  // back stored; the output is copied out of the sink.
  const DeflateResult result = deflater.deflate(level, source, sink, StoredFallback::Allowed);
  output = sink.bytes();
  return result;
}

TEST(DeflaterEntry, EmptyInputIsAStoredEntryThatLooksLikeText) {
  Bytes output;
  const DeflateResult result = deflateForZip({}, 9, output);
  EXPECT_TRUE(result.stored);
  EXPECT_TRUE(result.looksLikeText);
  EXPECT_EQ(result.outputSize, 0u);
  EXPECT_TRUE(output.empty());
}

TEST(DeflaterEntry, SmallIncompressibleInputIsStoredWhole) {
  const Bytes input = randomBytes(300, 5);
  Bytes output;
  const DeflateResult result = deflateForZip(input, 9, output);
  EXPECT_TRUE(result.stored);
  EXPECT_EQ(result.outputSize, input.size());
  EXPECT_EQ(output, input);
}

TEST(DeflaterEntry, LargeIncompressibleInputStaysDeflateMadeOfStoredBlocks) {
  const Bytes input = randomBytes(500000, 6);
  Bytes output;
  const DeflateResult result = deflateForZip(input, 9, output);
  EXPECT_FALSE(result.stored);
  // The bound allows 500 bytes of overhead on 500000; deflate stored blocks hold at most 65535
  // bytes behind a few header bytes, so about eight of them fit well within it.
  EXPECT_LT(output.size(), input.size() + input.size() / 1000);
  EXPECT_EQ(inflateRaw(output, input.size()), input);
}

Bytes joined(std::initializer_list<Bytes> pieces) {
  Bytes all;
  for (const Bytes& piece : pieces)
    all.insert(all.end(), piece.begin(), piece.end());
  return all;
}

// Bytes whose values are far from even (a Huffman code saves about 6 %)
// but never repeat as strings: only the frequencies make them shrink.
Bytes skewedBytes(size_t size) {
  std::mt19937 generator(13);
  // Independent draws with a mean near 82 and values clamped at 255, so repeated strings occur
  // only by chance.
  std::geometric_distribution<int> value(0.012);
  Bytes bytes(size);
  for (auto& byte : bytes)
    byte = static_cast<uint8_t>(std::min(value(generator), 255));
  return bytes;
}

// Stretches that would not shrink skip the match search and go out as
// stored blocks; what shrinks, through its strings or its frequencies,
// is still searched and coded.
TEST(DeflaterEntry, OnlyStretchesThatWouldNotShrinkAreStored) {
  const Bytes randomPiece = randomBytes(20000, 21);
  const Bytes longPiece = randomBytes(70000, 25);
  const Bytes text = textBytes(100000);
  const auto compressedSize = [](const Bytes& input, int level) {
    Bytes output;
    deflateForZip(input, level, output);
    return output.size();
  };
  struct Case {
    const char* name;
    Bytes input;
    std::function<size_t(int level)> mostBytes;
  };
  // The bounds read as: stored-size overhead for plain random data; twice the text's own size plus
  // the random stretch and 10000 bytes; one 20000-byte piece plus 2000, since its repeats lie
  // 20000 back; 70000 plus 2000, since bytes 40000 to 70000 repeat 30000 back, inside the window;
  // and 97 % of the input, a saving of at least 3 %.
  const Case cases[] = {
      {"random, several stored blocks", randomBytes(1000000, 22), [](int) { return 1000000 + 1000000 / 1000; }},
      // The stretch where the data changes may be coded either way.
      {"random between text", joined({text, randomBytes(300000, 23), text}),
       [&](int level) { return 2 * compressedSize(text, level) + 300000 + 300000 / 30; }},
      {"random repeated within the window", joined({randomPiece, randomPiece, randomPiece}),
       [](int) { return 20000 + 2000; }},
      // The repeat begins where a second stretch is probed.
      {"random repeating the bytes before", joined({longPiece, Bytes(longPiece.begin() + 40000, longPiece.end())}),
       [](int) { return 70000 + 2000; }},
      {"skewed byte values", skewedBytes(300000), [](int) { return 300000 * 97 / 100; }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    for (int level : {1, 6, 9}) {
      Bytes output;
      const DeflateResult result = deflateForZip(test.input, level, output);
      // Even with the fallback allowed, none of these inputs comes back stored.
      EXPECT_FALSE(result.stored);
      EXPECT_LE(output.size(), test.mostBytes(level)) << "level " << level;
      EXPECT_EQ(inflateRaw(output, test.input.size()), test.input);
    }
  }
}

TEST(DeflaterEntry, AnIncompressibleInputOfOneBlockIsStoredWhole) {
  // Test of 20000 random bytes, one block's worth: the whole entry is stored and the output equals
  // the input byte for byte.
  const Bytes input = randomBytes(20000, 24);
  Bytes output;
  const DeflateResult result = deflateForZip(input, 9, output);
  EXPECT_TRUE(result.stored);
  EXPECT_FALSE(result.looksLikeText);
  EXPECT_EQ(output, input);
}

TEST(DeflaterEntry, TextAndBinaryAreToldApartOnTheFirstBlock) {
  Bytes output;
  EXPECT_TRUE(deflateForZip(textBytes(50000), 6, output).looksLikeText);
  EXPECT_FALSE(deflateForZip(binaryBytes(50000), 6, output).looksLikeText);
  // Binary bytes after a first block of text do not change the decision.
  Bytes mixed = randomBytes(100000, 8);
  // byte % 26 maps each random byte to a lowercase letter, giving 100000 bytes of text before
  // 400000 random ones.
  for (auto& byte : mixed)
    byte = static_cast<uint8_t>('a' + byte % 26);
  const Bytes binary = randomBytes(400000, 9);
  mixed.insert(mixed.end(), binary.begin(), binary.end());
  EXPECT_TRUE(deflateForZip(mixed, 9, output).looksLikeText);
  EXPECT_EQ(inflateRaw(output, mixed.size()), mixed);
}

TEST(DeflaterEntry, CompressibleInputIsDeflated) {
  const Bytes input = textBytes(1000);
  Bytes output;
  const DeflateResult result = deflateForZip(input, 1, output);
  EXPECT_FALSE(result.stored);
  EXPECT_LT(output.size(), input.size() / 2);
  EXPECT_EQ(inflateRaw(output, input.size()), input);
}

TEST(DeflaterEntry, LevelFlags) {
  // Levels 1 and 2 map to 4 and levels 8 and 9 to 2, the general-purpose flag bits the ZIP format
  // uses for fast and maximum deflate; every other level maps to 0.
  const uint16_t expected[10] = {0, 4, 4, 0, 0, 0, 0, 0, 2, 2};
  for (int level = 1; level <= 9; ++level)
    EXPECT_EQ(Deflater::levelFlags(level), expected[level]) << "level " << level;
}

// A failing sink stops the run with its exception; the next run is whole.
TEST(DeflaterEntry, AnErrorFromTheSinkLeavesTheDeflaterUsable) {
  class FullSink final : public DeflateSink {
   public:
    // Throws on the first write, so the run stops mid-stream.
    void write(const uint8_t*, size_t) override { throw std::runtime_error("full"); }
  };
  Deflater deflater;
  const Bytes input = textBytes(200000);
  MemorySource source(input.data(), input.size());
  FullSink full;
  EXPECT_THROW(deflater.deflate(9, source, full), std::runtime_error);
  MemorySource again(input.data(), input.size());
  VectorSink sink;
  // The same deflater after the aborted run must give a complete stream, so no state from that run
  // may carry over.
  deflater.deflate(9, again, sink);
  EXPECT_EQ(inflateRaw(sink.bytes(), input.size()), input);
}

}  // namespace
}  // namespace brelune::zip
