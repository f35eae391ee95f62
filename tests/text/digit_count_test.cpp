/*
 * Checks that digitCount gives the number of characters an int32 takes when written, the minus
 * sign included, and that formatting with exactly that width reproduces std::to_string with no
 * leading blank and no asterisks.
 */
#include "text/digit_count.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "text/layout.h"
#include "text/record_io.h"

namespace alocare::text {
namespace {

TEST(DigitCount, EdgesOfEachDigitLengthAndBothLimits) {
  struct Case {
    std::int32_t n;
    std::int32_t digits;
  };
  // A negative value costs one column for its sign: -9 needs 2, -10 needs 3, and the minimum needs
  // 11.
  const Case cases[] = {
      {0, 1}, {9, 1}, {10, 2}, {-1, 2}, {-5, 2}, {-9, 2}, {-10, 3},
      {9999999, 7}, {10000000, 8}, {999999999, 9}, {1000000000, 10},
      {std::numeric_limits<std::int32_t>::max(), 10}, {std::numeric_limits<std::int32_t>::min(), 11},
  };
  for (const Case& c : cases) EXPECT_EQ(digitCount(c.n), c.digits) << c.n;
}

TEST(DigitCount, WritingWithThatWidthGivesExactlyTheDigits) {
  // Every power of ten and its neighbours, both signs: I{digitCount(n)} is n without a blank.
  for (std::int64_t power = 1; power <= 1000000000; power *= 10) {
    for (std::int64_t near : {power - 1, power, power + 1}) {
      for (std::int64_t signed_ : {near, -near}) {
        // The widest value, 1000000001, fits in int32 with either sign, so this cast never changes
        // the value.
        const auto n = static_cast<std::int32_t>(signed_);
        EXPECT_EQ(formatRecord(layout("(I{w})"), {n}, {digitCount(n)}), std::to_string(n));
      }
    }
  }
}

}  // namespace
}  // namespace alocare::text
