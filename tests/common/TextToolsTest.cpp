// Message templates and the small text and arithmetic helpers.
#include "common/TextTools.h"

#include "CommonFixture.h"

namespace brelune::test {
namespace {

// Each row traces how FormatMsg fills "§n" placeholders. Argument n replaces each "§n". A
// placeholder with no matching argument becomes empty. A single string counts as argument 0. A
// list supplies arguments by index, and numbers become text. For example, "§1§0" with {1, 2.5}
// gives "2.5" then "1", so "2.51". A "§" with no digit after it is kept, as in "100 § et ".
TEST(TextTools, FormatMsg) {
  const struct {
    QString templateText;
    QVariant args;
    QString expected;
  } cases[] = {
      {QStringLiteral("§0\nCe dossier existe déjà..."), QStringLiteral("/data/"),
       QStringLiteral("/data/\nCe dossier existe déjà...")},
      {QStringLiteral("De §0 vers §1"), QStringLiteral("A"), QStringLiteral("De A vers ")},
      {QStringLiteral("§0 et §1 puis §2."), QVariantList{"a", "b"}, QStringLiteral("a et b puis .")},
      {QStringLiteral("[§0]"), QString(), QStringLiteral("[]")},
      {QStringLiteral("§0 §0"), QStringList{"x"}, QStringLiteral("x x")},
      {QStringLiteral("§1§0"), QVariantList{1, 2.5}, QStringLiteral("2.51")},
      {QStringLiteral("100 § et §9"), QVariant(), QStringLiteral("100 § et ")},
      {QStringLiteral("§10"), QStringLiteral("v"), QStringLiteral("0")},  // "§1" eats "§10"
      {QStringLiteral("§0"), 42, QStringLiteral("42")},
  };
  // The template is streamed through s() so a failing row names its own case.
  for (const auto& c : cases)
    EXPECT_EQ(FormatMsg(c.templateText, c.args), c.expected) << s(c.templateText);
}

// With the last flag false, matching ignores case, accented capitals included ("ÉTÉ" finds "Été").
// With it true, only the exact "abc" is replaced. An empty search text leaves the input unchanged.
TEST(TextTools, ReplaceText) {
  EXPECT_EQ(ReplaceText("Abc abc ABC", "abc", "x", false), "x x x");
  EXPECT_EQ(ReplaceText("Abc abc ABC", "abc", "x", true), "Abc x ABC");
  EXPECT_EQ(ReplaceText("aaa", "a", "aa", false), "aaaaaa");  // no rescan
  EXPECT_EQ(ReplaceText("Été été", "ÉTÉ", "x", false), "x x");
  EXPECT_EQ(ReplaceText("keep", "", "x", false), "keep");
}

// Middle empty items are kept. Without keepEmptyLast, every trailing empty item is dropped ("a;;;"
// gives just "a"). With it, one empty item stays. Text of blanks only gives an empty list even
// with keepEmptyLast.
TEST(TextTools, SplitText) {
  const struct {
    QString text;
    bool keepEmptyLast;
    QStringList expected;
  } cases[] = {
      {";", false, {}},
      {";", true, {"", ""}},
      {"a;;b", false, {"a", "", "b"}},
      {"a;", false, {"a"}},
      {"a;", true, {"a", ""}},
      {"a;;;", false, {"a"}},
      {"   ", true, {}},
      {"*.tmp;*.bak", false, {"*.tmp", "*.bak"}},
  };
  for (const auto& c : cases) {
    // The list starts with "old" to prove that SplitText replaces the list's content rather than
    // appending to it.
    QStringList list{"old"};
    SplitText(c.text, u';', list, c.keepEmptyLast);
    EXPECT_EQ(list, c.expected) << s(c.text) << " " << c.keepEmptyLast;
  }
  QStringList lines;
  SplitText("one\ntwo", u'\n', lines, false);
  EXPECT_EQ(JoinText(lines, u'|'), "one|two");
  // Joining an empty list yields an empty string, not a lone separator.
  EXPECT_EQ(JoinText({}, u'|'), "");
}

TEST(TextTools, PaddingAndCharacters) {
  EXPECT_EQ(ZeroPad(7, 5), "00007");
  // A number longer than the width is cut on the right: 123456 at width 5 gives "12345", not
  // "23456".
  EXPECT_EQ(ZeroPad(123456, 5), "12345");
  // A null QChar pads with spaces. A width no larger than the text leaves it as is, and a negative
  // width gives an empty string.
  EXPECT_EQ(PadLeft("ab", QChar(), 4), "  ab");
  EXPECT_EQ(PadLeft("ab", u'*', 2), "ab");
  EXPECT_EQ(PadLeft("ab", u'*', -1), "");
  EXPECT_EQ(RemoveChars("a:b;c", ":;"), "abc");
  EXPECT_TRUE(SameName("Photo", "PHOTO", false));
  // The third argument true makes the comparison case-sensitive.
  EXPECT_FALSE(SameName("Photo", "PHOTO", true));
}

// Results are clamped at 100 (150 of 100) and truncated (1/3 gives 33, 2/3 gives 66). A zero total
// gives 0 instead of dividing by zero.
TEST(TextTools, PercentOf) {
  EXPECT_EQ(PercentOf(150, 100), 100);
  EXPECT_EQ(PercentOf(1, 3), 33);
  EXPECT_EQ(PercentOf(5, 0), 0);
  EXPECT_EQ(PercentOf(2, 3), 66);
  const qint64 big = qint64(1) << 62;
  // Here the part is 2^61, and 2^61 × 100 is beyond the qint64 range. The expected 50 therefore
  // cannot come from a plain 64-bit product of the part and 100.
  EXPECT_EQ(PercentOf(big / 2, big), 50);
  EXPECT_EQ(PercentOf(qint64(5) << 40, qint64(10) << 40), 50);
}

// Truncation is toward zero in both directions: +1900 ms gives 1 and −1900 ms gives −1, not −2.
// One day gives 86400.
TEST(TextTools, ElapsedSecondsTruncates) {
  const QDateTime start(QDate(2026, 12, 10), QTime(14, 52, 47, 0));
  EXPECT_EQ(ElapsedSeconds(start, start.addMSecs(1900)), 1);
  EXPECT_EQ(ElapsedSeconds(start.addMSecs(1900), start), -1);
  EXPECT_EQ(ElapsedSeconds(start, start.addDays(1)), 86400);
  EXPECT_EQ(ElapsedSeconds(start, start), 0);
}

}  // namespace
}  // namespace brelune::test
