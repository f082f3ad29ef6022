// The wildcard matcher: "?" any one character, "*" any run of characters,
// "<...>" a set of characters or ranges ("<!...>" or "<^...>" negated).
// One implementation for the file selection's masks and the zip component's
// masks. Texts are byte strings; only the letters A to Z are folded.
#pragma once

#include <string>
#include <string_view>

namespace brelune::match {

// Result codes of MatchPattern and MatchAfterStar; only Valid is a match.
// Undecided (0) is what MatchAfterStar returns when it tried every text
// position without a decision: the caller then goes on with its own loop.
enum class MatchCode : int {
  Undecided = 0,
  Valid = 1,
  PatternEnded = 2,   // the pattern ended before the text
  TextEnded = 3,      // the text ended before the pattern, or no match after "*"
  SetMismatch = 4,    // a "<...>" set did not match
  LiteralMismatch = 5,
  Malformed = 6,
};

// True when MatchPattern(LowerCase(mask), LowerCase(text)) is Valid.
bool MaskMatches(std::string_view mask, std::string_view text);

// Matches an already lower-cased pattern against an already lower-cased text.
MatchCode MatchPattern(std::string_view pattern, std::string_view text);

// Matches a pattern that starts with "*" against a text.
MatchCode MatchAfterStar(std::string_view pattern, std::string_view text);

// True when the mask holds one of "*", "?", "<", ">", "|".
bool HasWildcards(std::string_view mask);

// The letters A to Z lowered; every other byte kept (accented capitals too).
std::string LowerCaseAscii(std::string_view text);

}  // namespace brelune::match
