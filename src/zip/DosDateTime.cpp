// DOS time stamps.
#include "DosDateTime.h"

#include <algorithm>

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

std::time_t DosDateTimeToTime(uint32_t v) {
  const DosFields f = split(SanitizeDosDateTime(v));
  std::tm tm{};
  tm.tm_year = static_cast<int>(f.year) - 1900;
  tm.tm_mon = static_cast<int>(f.month) - 1;
  tm.tm_mday = static_cast<int>(f.day);
  tm.tm_hour = static_cast<int>(f.hour);
  tm.tm_min = static_cast<int>(f.minute);
  tm.tm_sec = static_cast<int>(f.second);
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

uint32_t TimeToDosDateTime(std::time_t time) {
  std::tm tm{};
  const std::tm* local = std::localtime(&time);
  if (local) tm = *local;
  if (!local || tm.tm_year < 80) return join({1980, 1, 1, 0, 0, 0});
  if (tm.tm_year > 2099 - 1900) return join({2099, 12, 31, 23, 59, 58});
  return join({static_cast<unsigned>(tm.tm_year + 1900), static_cast<unsigned>(tm.tm_mon + 1),
               static_cast<unsigned>(tm.tm_mday), static_cast<unsigned>(tm.tm_hour),
               static_cast<unsigned>(tm.tm_min), static_cast<unsigned>(std::min(tm.tm_sec, 59))});
}

}  // namespace brelune::zip
