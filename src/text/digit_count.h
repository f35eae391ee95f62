// digitCount: the width at which an integer prints without any padding, for the fields whose
// width follows their value (I{w}).
#pragma once

#include <cstdint>

namespace alocare::text {

// Returns 1 for 0; otherwise the number of decimal digits of |n|, plus 1 when n is negative.
// Exact for every 32-bit value: digitCount(-2147483648) is 11.
std::int32_t digitCount(std::int32_t n);

}  // namespace alocare::text
