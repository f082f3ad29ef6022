// DOS time stamps.
#include "DosDateTime.h"

#include <algorithm>
#include <cstdint>

namespace brelune::zip {

namespace {

struct DosFields {
  unsigned year, month, day, hour, minute, second;
};

DosFields split(uint32_t v) {
  return DosFields{1980 + ((v >> 25) & 0x7Fu), (v >> 21) & 0x0Fu, (v >> 16) & 0x1Fu,
                   (v >> 11) & 0x1Fu,          (v >> 5) & 0x3Fu,  (v & 0x1Fu) * 2};
}

uint32_t join(const DosFields& f) {
  return ((f.year - 1980) << 25) | (f.month << 21) | (f.day << 16) | (f.hour << 11) |
         (f.minute << 5) | (f.second / 2);
}

}  // namespace

uint32_t SanitizeDosDateTime(uint32_t v) {
  const DosFields f = split(v);
  DosFields c = f;
  c.hour = std::min(c.hour, 23u);
  c.minute = std::min(c.minute, 59u);
  c.second = std::min(c.second, 59u);
  c.year = std::clamp(c.year, 1980u, 2099u);
  c.month = std::clamp(c.month, 1u, 12u);
  c.day = std::clamp(c.day, 1u, 31u);
  const bool changed = c.hour != f.hour || c.minute != f.minute || c.second != f.second ||
                       c.year != f.year || c.month != f.month || c.day != f.day;
  return changed ? join(c) : v;
}

namespace {

// Days from 1970-01-01 to the given civil date (proleptic Gregorian).
int64_t daysFromCivil(int64_t year, unsigned month, unsigned day) {
  year -= month <= 2;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const auto yearOfEra = static_cast<unsigned>(year - era * 400);
  const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + static_cast<int64_t>(dayOfEra) - 719468;
}

}  // namespace

std::time_t DosDateTimeToTime(uint32_t v) {
  // Not mktime: glibc's looks at /etc/localtime again on every call (one
  // system call per extracted file); localtime_r reads the zone once. The
  // wall time is read as UTC, then moved by the zone's offset at that
  // instant, found again at the moved instant across a change of offset.
  const DosFields f = split(SanitizeDosDateTime(v));
  const std::time_t asUtc = static_cast<std::time_t>(daysFromCivil(f.year, f.month, f.day) * 86400 +
                                                     f.hour * 3600 + f.minute * 60 + f.second);
  std::time_t guess = asUtc;
  for (int pass = 0; pass < 2; ++pass) {
    std::tm local{};
    if (!localtime_r(&guess, &local)) break;
    guess = asUtc - local.tm_gmtoff;
  }
  return guess;
}

uint32_t TimeToDosDateTime(std::time_t time) {
  std::tm tm{};
  const std::tm* local = localtime_r(&time, &tm);
  if (!local || tm.tm_year < 80) return join({1980, 1, 1, 0, 0, 0});
  if (tm.tm_year > 2099 - 1900) return join({2099, 12, 31, 23, 59, 58});
  return join({static_cast<unsigned>(tm.tm_year + 1900), static_cast<unsigned>(tm.tm_mon + 1),
               static_cast<unsigned>(tm.tm_mday), static_cast<unsigned>(tm.tm_hour),
               static_cast<unsigned>(tm.tm_min), static_cast<unsigned>(std::min(tm.tm_sec, 59))});
}

}  // namespace brelune::zip
