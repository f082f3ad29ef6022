// CRC-32: the carry-less and table paths agree with each other and with zlib.
#include "Crc32.h"
#include "InflateTestSupport.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace brelune::zip::test {
namespace {

TEST(Crc32Test, KnownValues) {
  // The standard CRC-32 check value of "123456789"; an empty input must give 0.
  EXPECT_EQ(Crc32Of("123456789", 9), 0xCBF43926u);
  EXPECT_EQ(Crc32Of("", 0), 0u);
}

TEST(Crc32Test, PathsAgreeAtEveryLengthAndAlignment) {
  const std::string data = randomData(5000, 7);
  // Starting offsets 0 to 15 move the data against 16-byte alignment, and the lengths sit around
  // multiples of 16 and 64.
  for (size_t offset = 0; offset < 16; ++offset) {
    for (size_t length : {0, 1, 15, 16, 63, 64, 65, 127, 128, 129, 255, 1000, 4096, 4900}) {
      if (offset + length > data.size()) continue;
      const char* p = data.data() + offset;
      const uint32_t expected =
          static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(p), static_cast<uInt>(length)));
      // Both update functions return the running register, so ~ turns it into the final CRC that
      // zlib's crc32 with a start of 0 returns.
      EXPECT_EQ(~Crc32UpdatePortable(kCrc32Initial, p, length), expected) << offset << "+" << length;
      EXPECT_EQ(~Crc32UpdateCarryless(kCrc32Initial, p, length), expected) << offset << "+" << length;
    }
  }
}

TEST(Crc32Test, RegisterCarriesAcrossPieces) {
  const std::string data = randomData(100'000, 8);
  uint32_t crc = kCrc32Initial;
  // 100000 bytes in 777-byte pieces: 128 full ones and a last one of 544.
  for (size_t at = 0; at < data.size(); at += 777) {
    crc = Crc32Update(crc, data.data() + at, std::min<size_t>(777, data.size() - at));
  }
  EXPECT_EQ(~crc, Crc32Of(data.data(), data.size()));
  EXPECT_EQ(~crc, Crc32UpdatePortable(kCrc32Initial, data.data(), data.size()) ^ 0xFFFFFFFFu);
}

}  // namespace
}  // namespace brelune::zip::test
