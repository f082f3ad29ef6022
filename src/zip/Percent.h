// The zip component's percentage: rounded, halves to even, at most 100.
#pragma once

#include <cstdint>

namespace brelune::zip {

// min(100, round(part * 100 / whole)); 0 when whole is 0 or less.
int Percent(int64_t part, int64_t whole);

}  // namespace brelune::zip
