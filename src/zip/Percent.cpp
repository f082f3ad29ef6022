// Percentages for progress events and the by-rate order.
#include "Percent.h"

namespace brelune::zip {

int Percent(int64_t part, int64_t whole) {
  if (whole <= 0) return 0;
  const bool negative = part < 0;
  // Magnitudes beyond 2^56 would overflow part * 100; scale both down first,
  // the ratio keeps far more precision than a percentage needs.
  uint64_t p = negative ? static_cast<uint64_t>(-(part + 1)) + 1 : static_cast<uint64_t>(part);
  uint64_t w = static_cast<uint64_t>(whole);
  while (p > (UINT64_MAX / 100) / 2) {
    p >>= 1;
    w >>= 1;
  }
  if (w == 0) return negative ? -100 : 100;
  const uint64_t scaled = p * 100;
  uint64_t q = scaled / w;
  const uint64_t twiceRemainder = (scaled % w) * 2;
  if (twiceRemainder > w || (twiceRemainder == w && (q & 1u))) ++q;
  if (negative) return -static_cast<int>(q > 100000 ? 100000 : q);
  return q > 100 ? 100 : static_cast<int>(q);
}

}  // namespace brelune::zip
