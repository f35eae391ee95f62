#include "text/digit_count.h"

namespace alocare::text {

std::int32_t digitCount(std::int32_t n) {
  // The magnitude of -2^31 does not fit 32 bits: count on 64.
  std::int64_t magnitude = n < 0 ? -static_cast<std::int64_t>(n) : n;
  std::int32_t digits = 1;
  while (magnitude >= 10) {
    magnitude /= 10;
    ++digits;
  }
  return n < 0 ? digits + 1 : digits;
}

}  // namespace alocare::text
