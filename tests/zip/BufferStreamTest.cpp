// The buffered stream over memory: reads, writes, seeks and sizes.
#include "TBufferStream.h"
#include "TMemoryStream.h"
#include "ZipExceptions.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace brelune::zip
