// Code page tables: known characters, round trips, and the data-file rule.
#include "platform/CodePages.h"

#include <gtest/gtest.h>

namespace brelune::platform {
namespace {

// Returns every byte value from 0 to 255 once, in order.
QByteArray allBytes() {
  QByteArray bytes;
  for (int i = 0; i < 256; ++i) bytes.append(static_cast<char>(i));
  return bytes;
}

TEST(CodePages, KnownCharacters) {
  EXPECT_EQ(fromCp437("\x80\x82\xE1\x9C\xFF"), QStringLiteral("Çéß£\u00A0"));
  EXPECT_EQ(fromCp437("\xC9\xCD\xBB"), QStringLiteral("╔═╗"));
  EXPECT_EQ(fromWindows1252("\x80\x92\x9C\xE9\xA7"), QStringLiteral("€’œé§"));
  EXPECT_EQ(fromWindows1252("plain"), QStringLiteral("plain"));
}

// Each of the 256 bytes must map to a character and back to itself, in both code pages.
TEST(CodePages, EveryByteRoundTrips) {
  const QByteArray bytes = allBytes();
  QByteArray back;
  ASSERT_TRUE(toCp437(fromCp437(bytes), back));
  EXPECT_EQ(back, bytes);
  ASSERT_TRUE(toWindows1252(fromWindows1252(bytes), back));
  EXPECT_EQ(back, bytes);
}

// A character the code page lacks makes the conversion fail and leaves the output buffer as it
// was. A successful conversion replaces the buffer, so "kept" becomes three bytes.
TEST(CodePages, UnencodableCharacterFailsAndKeepsOutput) {
  QByteArray out = "kept";
  EXPECT_FALSE(toWindows1252(QStringLiteral("Ω"), out));
  EXPECT_FALSE(toCp437(QStringLiteral("€"), out));
  EXPECT_EQ(out, QByteArray("kept"));
  ASSERT_TRUE(toCp437(QStringLiteral("Été"), out));
  EXPECT_EQ(out, QByteArray("\x90t\x82"));
}

// Valid UTF-8 is decoded as UTF-8 with its byte order mark dropped; any other bytes are read as
// Windows-1252. Empty input gives a null QString.
TEST(CodePages, DataTextIsUtf8ElseWindows1252) {
  EXPECT_EQ(decodeDataText("caf\xC3\xA9"), QStringLiteral("café"));
  EXPECT_EQ(decodeDataText("\xEF\xBB\xBF" "abc"), QStringLiteral("abc"));
  EXPECT_EQ(decodeDataText("caf\xE9 \x80"), QStringLiteral("café €"));
  EXPECT_EQ(decodeDataText(""), QString());
}

}  // namespace
}  // namespace brelune::platform
