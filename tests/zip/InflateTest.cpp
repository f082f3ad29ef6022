// Inflate against streams made by zlib, and hand-built bad streams.
#include "InflateTestSupport.h"
#include "ZipExceptions.h"

#include <gtest/gtest.h>

#include <string>

namespace brelune::zip::test {
namespace {

// One zlib compression case: the input bytes plus the level and strategy that rawDeflate passes to
// deflateInit2 (strategy 0 is the default).
struct StreamCase {
  const char* name;
  std::string data;
  int level;
  int strategy;
};

// The 3 000 000 bytes of text also give the cut-down stored, Huffman-only, RLE and fixed cases, so
// every block kind the compressor can emit is decoded.
std::vector<StreamCase> streamCases() {
  const std::string text = textLikeData(3'000'000, 1);
  const std::string random = randomData(200'000, 2);
  std::string runs(100'000, 'a');
  // A different letter every 997 bytes breaks the runs, e.g. index 0 gets 'b' and index 997 gets
  // 'b' + 997 % 7 = 'e'.
  for (size_t i = 0; i < runs.size(); i += 997) runs[i] = static_cast<char>('b' + i % 7);
  std::string shortPeriods;
  // Prefixes of "abcdefg" with lengths cycling from 2 to 7, so matches at many short distances.
  for (int i = 0; i < 50'000; ++i) shortPeriods += std::string("abcdefg").substr(0, 2 + i % 6);
  return {
      {"empty", std::string(), 6, 0},
      {"oneByte", "x", 6, 0},
      {"textLevel1", text, 1, 0},
      {"textLevel9", text, 9, 0},
      {"textStored", text.substr(0, 200'000), 0, 0},
      {"textHuffmanOnly", text.substr(0, 300'000), 6, 2},  // Z_HUFFMAN_ONLY
      {"textRle", text.substr(0, 300'000), 6, 3},          // Z_RLE
      {"textFixed", text.substr(0, 300'000), 6, 4},        // Z_FIXED
      {"random", random, 9, 0},
      {"runs", runs, 9, 0},
      {"shortPeriods", shortPeriods, 9, 0},
  };
}

TEST(InflateTest, DecodesZlibStreamsExactly) {
  for (const StreamCase& c : streamCases()) {
    const std::string compressed = rawDeflate(c.data, c.level, c.strategy);
    // Each stream is fed whole pieces, then 1 and 7 bytes at a time, so every bit-buffer refill
    // boundary inside codes and headers is crossed.
    for (size_t piece : {size_t{kInflatePieceSize}, size_t{1}, size_t{7}}) {
      // Any stream over 400 000 compressed bytes is only fed whole pieces.
      if (piece < 100 && compressed.size() > 400'000) continue;
      std::string out;
      EXPECT_EQ(inflateAll(compressed, out, piece), InflateResult::Done) << c.name << " piece " << piece;
      // A plain boolean check, so a failure prints the output size instead of megabytes of data.
      EXPECT_TRUE(out == c.data) << c.name << " piece " << piece << " got " << out.size();
    }
  }
}

// Rare matches in random bytes get codes longer than the main table (found
// through sub-tables) with the most extra bits (far distances, long
// lengths); sizes around the 256 KiB output area put matches and the end of
// the stream across the point where the decoder hands over and slides.
TEST(InflateTest, LongCodesWithExtraBitsAndTheOutputAreaEdge) {
  std::string rareMatches = randomData(400'000, 9);
  // From byte 40 000 on, every 1777 bytes a copy is written, e.g. k = 1 gives length 3 + 37 = 40
  // at distance 1 + 7919 = 7920; lengths stay within 3..258 and distances within 1..32 768.
  for (size_t i = 40'000, k = 0; i + 300 < rareMatches.size(); i += 1777, ++k) {
    const size_t length = 3 + (k * 37) % 256;
    const size_t distance = 1 + (k * 7919) % 32'768;
    // The start of 40 000 is above the largest distance and i + 300 is below the size, so both
    // ends of each copy stay in range.
    for (size_t j = 0; j < length; ++j) rareMatches[i + j] = rareMatches[i + j - distance];
  }
  std::vector<std::pair<std::string, std::string>> cases = {{"rareMatches", rareMatches}};
  constexpr size_t kArea = 256 * 1024;
  // One byte under, at and over the output area, and the area plus a 32 KiB window plus a 258-byte
  // longest match.
  for (const size_t size : {kArea - 1, kArea, kArea + 1, kArea + 32'768 + 258}) {
    std::string runs(size, 'r');
    for (size_t i = 0; i < size; i += 4093) runs[i] = static_cast<char>('a' + i % 13);
    cases.emplace_back("runs" + std::to_string(size), runs);
    // The size also serves as the seed, so each text case differs.
    cases.emplace_back("text" + std::to_string(size), textLikeData(size, static_cast<unsigned>(size)));
  }
  for (const auto& [name, data] : cases) {
    for (const int level : {1, 9}) {
      std::string out;
      EXPECT_EQ(inflateAll(rawDeflate(data, level), out), InflateResult::Done) << name;
      EXPECT_TRUE(out == data) << name << " level " << level << " got " << out.size();
    }
  }
}

// No piece handed to the sink may be larger than kInflatePieceSize, even for 1 000 000 bytes of
// output.
TEST(InflateTest, HandsOverPiecesOfAtMost32KiB) {
  const std::string data = textLikeData(1'000'000, 3);
  TInflater inflater;
  const std::string compressed = rawDeflate(data, 6);
  MemorySource source(compressed);
  MemorySink sink;
  ASSERT_EQ(inflater.Inflate(source, sink), InflateResult::Done);
  EXPECT_EQ(sink.bytes, data);
  EXPECT_LE(sink.largestPiece, kInflatePieceSize);
}

// The same inflater decodes five streams in turn, so each Inflate call must start from a fresh
// state.
TEST(InflateTest, OneInflaterDecodesManyStreams) {
  TInflater inflater;
  for (unsigned seed = 0; seed < 5; ++seed) {
    const std::string data = textLikeData(50'000 + seed * 1000, seed);
    const std::string compressed = rawDeflate(data, 9);
    MemorySource source(compressed);
    MemorySink sink;
    ASSERT_EQ(inflater.Inflate(source, sink), InflateResult::Done);
    EXPECT_EQ(sink.bytes, data);
  }
}

struct BadCase {
  const char* name;
  std::string stream;
};

// Every bad stream must end with a DataError result, not an exception.
TEST(InflateTest, StopsSilentlyOnBadData) {
  const std::string good = rawDeflate(textLikeData(100'000, 4), 9);
  const std::vector<BadCase> cases = {
      {"blockType3", std::string("\x07", 1)},
      // A final stored block whose length and complement disagree.
      {"storedLengthCheck", std::string("\x01\x05\x00\xfa\xfe" "hello", 10)},
      {"storedCutShort", std::string("\x01\x05\x00\xfa\xff" "he", 7)},
      {"cutInsideBlock", good.substr(0, good.size() / 2)},
      {"cutBeforeEnd", good.substr(0, good.size() - 2)},
      {"empty", std::string()},
      // Dynamic block with 30 length codes and 31 distance codes.
      {"tooManyDistanceCodes", std::string("\xed\xff\xff\xff\xff", 5)},
      // Fixed block: a match before any output (distance too far back).
      {"distanceTooFar", std::string("\x03\x02\x00", 3)},
  };
  // The output is not checked, since a bad stream may hand over some bytes first.
  for (const BadCase& c : cases) {
    std::string out;
    EXPECT_EQ(inflateAll(c.stream, out), InflateResult::DataError) << c.name;
  }
}

// A zip exception thrown by the sink in the middle of a 2 MB stream becomes a DataError result.
TEST(InflateTest, FaultsOfTheSinkInsideABlockStopTheDecoder) {
  class FailingSink : public InflateSink {
   public:
    void writeDecoded(const unsigned char*, size_t) override { throw EBiggerThanUncompressed(); }
  };
  const std::string compressed = rawDeflate(textLikeData(2'000'000, 5), 6);
  TInflater inflater;
  MemorySource source(compressed);
  FailingSink sink;
  EXPECT_EQ(inflater.Inflate(source, sink), InflateResult::DataError);
}

// A cancel is not turned into a result: it leaves Inflate as an exception.
TEST(InflateTest, UserCancelPassesThrough) {
  class CancellingSink : public InflateSink {
   public:
    void writeDecoded(const unsigned char*, size_t) override { throw EUserCanceled("stop"); }
  };
  const std::string compressed = rawDeflate(textLikeData(2'000'000, 6), 6);
  TInflater inflater;
  MemorySource source(compressed);
  CancellingSink sink;
  EXPECT_THROW(inflater.Inflate(source, sink), EUserCanceled);
}

// The five-byte input leaves only the last hand-over, and a sink fault there is thrown to the
// caller instead of becoming DataError.
TEST(InflateTest, FaultsOfTheFinalHandOverReachTheCaller) {
  class FailingSink : public InflateSink {
   public:
    void writeDecoded(const unsigned char*, size_t) override { throw ECantWriteUCF(); }
  };
  const std::string compressed = rawDeflate("small", 6);
  TInflater inflater;
  MemorySource source(compressed);
  FailingSink sink;
  EXPECT_THROW(inflater.Inflate(source, sink), ECantWriteUCF);
}

}  // namespace
}  // namespace brelune::zip::test
