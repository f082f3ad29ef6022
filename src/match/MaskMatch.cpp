// The wildcard matcher. The two routines share a "star set" (the set that
// may follow a "*"), as the original matcher did; its quirks at the edges
// (x*? against xa, a lone "*", sets written high-to-low) are kept on purpose
// because stored masks rely on them.
#include "MaskMatch.h"

#include <bitset>

namespace brelune::match {

namespace {

// The set read after "*<", shared between the two routines of one match.
struct StarSet {
  std::bitset<256> members;
  bool negated = false;
};

// Positions count from 1 as in the rules the matcher follows; a position past
// the end reads as 0, which no pattern character equals.
unsigned char at(std::string_view s, size_t position) {
  return position >= 1 && position <= s.size() ? static_cast<unsigned char>(s[position - 1]) : 0;
}

MatchCode matchPattern(std::string_view p, std::string_view t, StarSet& star);

MatchCode matchAfterStar(std::string_view p, std::string_view t, StarSet& star) {
  size_t i = 1;
  size_t j = 1;
  MatchCode r = MatchCode::Undecided;
  while (j <= t.size() && i <= p.size() && (p[i - 1] == '*' || p[i - 1] == '?')) {
    if (p[i - 1] == '?') ++j;
    ++i;
  }
  if (j > t.size()) return MatchCode::TextEnded;
  if (i > p.size()) return MatchCode::Valid;
  do {
    if (at(p, i) == at(t, j) || at(p, i) == '<') {
      p = p.substr(i - 1);
      t = t.substr(j - 1);
      i = 1;
      j = 1;
      r = matchPattern(p, t, star);
      if (r != MatchCode::Valid && star.members.any()) {
        const bool inSet = star.members.test(at(t, j));
        if (star.negated == inSet) return MatchCode::TextEnded;
      }
    }
    ++j;
  } while (r != MatchCode::Valid && j <= t.size());
  return r;
}

// Reads the set that follows "*<" at position i (of the "*").
void readStarSet(std::string_view p, size_t i, StarSet& star) {
  star = StarSet{};
  size_t k = i + 2;
  if (k > p.size()) return;
  if (p[k - 1] == '^' || p[k - 1] == '!') {
    star.negated = true;
    ++k;
  }
  for (;;) {
    if (k > p.size()) {
      star.members.reset();
      return;
    }
    if (p[k - 1] == '>') return;
    if (k < p.size() && p[k] == '-') {
      for (unsigned c = at(p, k); c <= at(p, k + 2); ++c) star.members.set(c);
      k += 2;
    } else {
      star.members.set(at(p, k));
    }
    ++k;
  }
}

// Tests the set that starts at p[i] == '<' against c; leaves i on the closing
// ">" when it matched. Returns Undecided when the set accepts c.
MatchCode testSet(std::string_view p, size_t& i, unsigned char c) {
  ++i;
  if (i > p.size()) return MatchCode::Malformed;
  bool negated = false;
  if (p[i - 1] == '!' || p[i - 1] == '^') {
    negated = true;
    ++i;
    if (i > p.size()) return MatchCode::Malformed;
  }
  if (p[i - 1] == '>') return MatchCode::Malformed;
  bool member = false;
  while (!member && p[i - 1] != '>') {
    const size_t s = i;
    size_t e = i;
    ++i;
    if (i > p.size()) return MatchCode::Malformed;
    if (p[i - 1] == '-') {
      e = i + 1;
      if (e > p.size() || p[e - 1] == '>') return MatchCode::Malformed;
      i = e + 1;
      if (i > p.size()) return MatchCode::Malformed;
    }
    member = (e > s && at(p, s) <= c && c <= at(p, e)) || (e == s && c == at(p, s));
  }
  if (negated == member) return MatchCode::SetMismatch;
  if (member) {
    while (i <= p.size() && p[i - 1] != '>') ++i;
    if (i > p.size()) return MatchCode::Malformed;
  }
  return MatchCode::Undecided;
}

MatchCode matchPattern(std::string_view p, std::string_view t, StarSet& star) {
  star = StarSet{};
  if (p == "*") return MatchCode::Valid;
  size_t i = 1;
  size_t j = 1;
  MatchCode r = MatchCode::Undecided;
  while (r == MatchCode::Undecided && i <= p.size()) {
    if (j > t.size()) {
      r = (p[i - 1] == '*' && i == p.size()) ? MatchCode::Valid : MatchCode::TextEnded;
      break;
    }
    const char pc = p[i - 1];
    if (pc == '*') {
      if (i < p.size() && p[i] == '<') {
        readStarSet(p, i, star);
        if (star.members.none()) return MatchCode::TextEnded;
      } else {
        star = StarSet{};
      }
      r = matchAfterStar(p.substr(i - 1), t.substr(j - 1), star);
    } else if (pc == '<') {
      r = testSet(p, i, at(t, j));
      if (r == MatchCode::Malformed) return r;
    } else if (pc != '?' && pc != t[j - 1]) {
      r = MatchCode::LiteralMismatch;
    }
    ++i;
    ++j;
  }
  if (r == MatchCode::Undecided) r = j > t.size() ? MatchCode::Valid : MatchCode::PatternEnded;
  return r;
}

}  // namespace

MatchCode MatchPattern(std::string_view pattern, std::string_view text) {
  StarSet star;
  return matchPattern(pattern, text, star);
}

MatchCode MatchAfterStar(std::string_view pattern, std::string_view text) {
  StarSet star;
  return matchAfterStar(pattern, text, star);
}

bool MaskMatches(std::string_view mask, std::string_view text) {
  return MatchPattern(LowerCaseAscii(mask), LowerCaseAscii(text)) == MatchCode::Valid;
}

bool HasWildcards(std::string_view mask) {
  return mask.find_first_of("*?<>|") != std::string_view::npos;
}

std::string LowerCaseAscii(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lowered;
}

}  // namespace brelune::match
