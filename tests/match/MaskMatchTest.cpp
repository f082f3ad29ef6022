// The wildcard matcher: result codes, sets, stars and case folding.
#include "MaskMatch.h"

#include <gtest/gtest.h>

namespace brelune::match {
namespace {

// One row of the table: a pattern, a text, and the MatchCode that MatchPattern must return for
// them.
struct PatternCase {
  const char* pattern;
  const char* text;
  MatchCode expected;
};

class MatchPatternTest : public testing::TestWithParam<PatternCase> {};

// The message names both strings, so a failing row can be found among the generated cases.
TEST_P(MatchPatternTest, GivesTheResultCode) {
  const PatternCase& c = GetParam();
  EXPECT_EQ(MatchPattern(c.pattern, c.text), c.expected)
      << "pattern \"" << c.pattern << "\" text \"" << c.text << "\"";
}

// Sets are written in angle brackets; ! and ^ both negate them, and a reversed range like d-b
// takes nothing. With "?p*.*" on "c:\data\report.doc", ? takes c and then p meets ':', so the
// pattern is tied to the start of the text. A second star, as in "a**" on "a", still needs a
// character.
INSTANTIATE_TEST_SUITE_P(
    Codes, MatchPatternTest,
    testing::Values(
        PatternCase{"a<b-d>e", "ace", MatchCode::Valid},
        PatternCase{"a<b-d>e", "afe", MatchCode::SetMismatch},
        PatternCase{"a<!b-d>e", "afe", MatchCode::Valid},
        PatternCase{"a<^b-d>e", "ace", MatchCode::SetMismatch},
        PatternCase{"a<d-b>e", "ace", MatchCode::SetMismatch},
        PatternCase{"a<xyz>e", "aye", MatchCode::Valid},
        PatternCase{"a<b", "ab", MatchCode::Malformed},
        PatternCase{"a<>e", "ace", MatchCode::Malformed},
        PatternCase{"a<b-", "ab", MatchCode::Malformed},
        PatternCase{"a<b->", "ab", MatchCode::Malformed},
        PatternCase{"a<!", "ab", MatchCode::Malformed},
        PatternCase{"x*?", "xa", MatchCode::TextEnded},
        PatternCase{"x*?", "xab", MatchCode::Valid},
        PatternCase{"*", "", MatchCode::Valid},
        PatternCase{"*", "anything at all", MatchCode::Valid},
        PatternCase{"", "", MatchCode::Valid},
        PatternCase{"", "a", MatchCode::PatternEnded},
        PatternCase{"abc", "ab", MatchCode::TextEnded},
        PatternCase{"ab", "abc", MatchCode::PatternEnded},
        PatternCase{"abd", "abc", MatchCode::LiteralMismatch},
        PatternCase{"a?c", "abc", MatchCode::Valid},
        PatternCase{"*.tmp", "c:\\data\\sub\\file.tmp", MatchCode::Valid},
        PatternCase{"*\\temp\\*", "c:\\data\\temp\\x.doc", MatchCode::Valid},
        PatternCase{"*\\temp\\*", "c:\\data\\tempo\\x.doc", MatchCode::LiteralMismatch},
        PatternCase{"?p*.*", "c:\\data\\report.doc", MatchCode::LiteralMismatch},
        PatternCase{"a*", "a", MatchCode::Valid},
        PatternCase{"a**", "a", MatchCode::TextEnded},
        PatternCase{"*<xy>z", "axz", MatchCode::Valid},
        PatternCase{"*<>", "a", MatchCode::TextEnded},
        PatternCase{"*.*", "readme", MatchCode::LiteralMismatch},
        PatternCase{"*.*", "readme.", MatchCode::Valid}));

// MatchAfterStar takes a pattern that still starts with its star. It gives Undecided when no
// position in the text lets the rest match, as for *x on abc.
TEST(MatchAfterStarTest, WorksOnAPatternStartingWithAStar) {
  EXPECT_EQ(MatchAfterStar("*c", "abc"), MatchCode::Valid);
  EXPECT_EQ(MatchAfterStar("*?", "a"), MatchCode::TextEnded);
  EXPECT_EQ(MatchAfterStar("*", "abc"), MatchCode::Valid);
  EXPECT_EQ(MatchAfterStar("*x", "abc"), MatchCode::Undecided);
}

// Case folding works both ways for ASCII, and also inside set ranges: <A-C> takes the b of beta.
TEST(MaskMatchesTest, FoldsOnlyAsciiLetters) {
  EXPECT_TRUE(MaskMatches("*.TMP", "C:\\Data\\file.tmp"));
  EXPECT_TRUE(MaskMatches("*.tmp", "FILE.TMP"));
  EXPECT_FALSE(MaskMatches("*\xC3\x89*", "caf\xC3\xA9"));  // É is not folded to é
  EXPECT_TRUE(MaskMatches("*\xC3\xA9*", "caf\xC3\xA9.txt"));
  EXPECT_TRUE(MaskMatches("<A-C>*", "beta"));
}

// MaskMatches is true only for Valid. Malformed, PatternEnded and TextEnded all give false.
TEST(MaskMatchesTest, AcceptsOnlyAValidMatch) {
  EXPECT_FALSE(MaskMatches("a<b", "ab"));
  EXPECT_FALSE(MaskMatches("", "x"));
  EXPECT_TRUE(MaskMatches("", ""));
  EXPECT_FALSE(MaskMatches("x*?", "xa"));
}

// '>' and '|' alone count as wildcards, like * ? and <, while a backslash does not.
TEST(MaskMatchesTest, TellsWhetherAMaskHasWildcards) {
  for (const char* mask : {"*.doc", "a?c", "<ab>", "a>b", "a|b"}) EXPECT_TRUE(HasWildcards(mask)) << mask;
  for (const char* mask : {"plain.txt", "", "dir\\file"}) EXPECT_FALSE(HasWildcards(mask)) << mask;
}

}  // namespace
}  // namespace brelune::match
