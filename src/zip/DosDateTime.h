// DOS time stamps as stored in zip headers: time in the low word (seconds
// halved), date in the high word (years from 1980), in local time.
#pragma once

#include <cstdint>
#include <ctime>

namespace brelune::zip {

// Clamps hour, minute, seconds, year (1980..2099), month and day into range;
// a stamp that needed no change is returned bit for bit.
uint32_t SanitizeDosDateTime(uint32_t dosDateTime);

// Local calendar time of a (sanitised) stamp, as seconds since the epoch.
std::time_t DosDateTimeToTime(uint32_t dosDateTime);

// The stamp of a local time; times before 1980 give 1980-01-01 00:00:00 and
// odd seconds are rounded down.
uint32_t TimeToDosDateTime(std::time_t time);

}  // namespace brelune::zip
