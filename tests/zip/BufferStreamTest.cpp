// The buffered stream over memory: reads, writes, seeks and sizes.
#include "TBufferStream.h"
#include "TMemoryStream.h"
#include "ZipExceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace brelune::zip {
namespace {

TEST(BufferStreamTest, ReadsWritesAndSeeksThroughTheBuffer) {
  auto* memory = new TMemoryStream(std::string(100, 'a'));
  TBufferStream s(memory, 16, true);
  char buf[40] = {};
  EXPECT_EQ(s.Read(buf, 10), 10u);
  EXPECT_EQ(s.Position(), 10);
  EXPECT_EQ(s.Write("XYZ", 3), 3u);
  EXPECT_EQ(s.Position(), 13);
  EXPECT_EQ(s.Size(), 100);
  s.SetPosition(8);
  EXPECT_EQ(s.Read(buf, 6), 6u);
  EXPECT_EQ(std::string(buf, 6), "aaXYZa");
  s.Seek(0, SeekOrigin::End);
  EXPECT_EQ(s.Write(std::string(40, 'b').data(), 40), 40u);
  EXPECT_EQ(s.Size(), 140);
  s.SetPosition(0);
  std::string all(140, '\0');
  EXPECT_EQ(s.Read(all.data(), 140), 140u);
  EXPECT_EQ(all, std::string(10, 'a') + "XYZ" + std::string(87, 'a') + std::string(40, 'b'));
  EXPECT_EQ(s.Read(buf, 1), 0u);
  try {
    s.Seek(0, static_cast<SeekOrigin>(7));
    FAIL();
  } catch (const EStreamError& e) {
    EXPECT_STREQ(e.what(), "Invalid seek origin (7)");
  }
}

// Memory that counts the calls reaching it and takes at most `room` bytes.
class CountingMemory final : public TMemoryStream {
 public:
  size_t Write(const void* buffer, size_t count) override {
    ++writes;
    const size_t taken = std::min(count, room);
    room -= taken;
    return TMemoryStream::Write(buffer, taken);
  }
  int64_t Seek(int64_t offset, SeekOrigin origin) override {
    if (origin != SeekOrigin::Current || offset != 0) ++seeks;
    return TMemoryStream::Seek(offset, origin);
  }
  int writes = 0;
  int seeks = 0;
  size_t room = SIZE_MAX;
};

// The zip writer writes a header, the data after it, then goes back to
// complete the header: inside the pending bytes that costs no system call.
TEST(BufferStreamTest, AHeaderRewrittenWhilePendingIsPatchedInTheBuffer) {
  auto* memory = new CountingMemory;
  TBufferStream s(memory, 64, true);
  s.WriteBuffer("head----", 8);
  s.WriteBuffer("data", 4);
  s.SetPosition(4);
  s.WriteBuffer("HEAD", 4);
  EXPECT_EQ(s.Position(), 8);
  s.SetPosition(12);
  s.WriteBuffer("more", 4);
  EXPECT_EQ(s.Size(), 16);
  ASSERT_TRUE(s.Flush());
  EXPECT_EQ(memory->str(), "headHEADdatamore");
  EXPECT_EQ(memory->writes, 1);
  EXPECT_EQ(memory->seeks, 0);

  // Left behind the end when the buffer goes out, the position is kept:
  // the next write lands there.
  s.WriteBuffer(std::string(10, 'x').data(), 10);
  s.SetPosition(20);
  ASSERT_TRUE(s.Flush());
  s.WriteBuffer("YY", 2);
  ASSERT_TRUE(s.Flush());
  EXPECT_EQ(memory->str(), "headHEADdatamorexxxxYYxxxx");
}

TEST(BufferStreamTest, AFailedWriteOutKeepsWhatDidNotGoOut) {
  auto* memory = new CountingMemory;
  memory->room = 5;
  TBufferStream s(memory, 64, true);
  s.WriteBuffer("abcdefgh", 8);
  EXPECT_FALSE(s.Flush());
  EXPECT_EQ(memory->str(), "abcde");
  EXPECT_EQ(s.Position(), 8);
  memory->room = SIZE_MAX;
  EXPECT_TRUE(s.Flush());
  EXPECT_EQ(memory->str(), "abcdefgh");
}

}  // namespace
}  // namespace brelune::zip
