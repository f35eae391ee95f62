/*
 * Checks the byte-level number helpers. isDigit accepts only '0' to '9'. leadingDigits counts the
 * run of digits at the start. parseInteger reads a whole string of one optional sign and digits
 * into an int32, or returns kMalformed or kOutOfRange with a value of 0. The last test calls them
 * inside static_assert, so all three must stay usable at compile time.
 */
#include "text/numbers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

namespace alocare::text {
namespace {

TEST(Numbers, DigitsAreTheTenAsciiDigitsAlone) {
  // All 256 byte values are tried, so bytes above 127, which are negative in a signed char, are
  // covered too.
  for (int byte = 0; byte < 256; ++byte) {
    EXPECT_EQ(isDigit(static_cast<char>(byte)), byte >= '0' && byte <= '9') << byte;
  }
}

TEST(Numbers, LeadingDigitsStopsAtTheFirstOtherByte) {
  EXPECT_EQ(leadingDigits(""), 0u);
  EXPECT_EQ(leadingDigits("x12"), 0u);
  EXPECT_EQ(leadingDigits("-12"), 0u);
  EXPECT_EQ(leadingDigits("007 b"), 3u);
  // The count has no limit tied to int32, so 30 digits count as 30.
  EXPECT_EQ(leadingDigits("123456789012345678901234567890"), 30u);
}

TEST(Numbers, ParseIntegerTakesOneSignAndDigitsWithin32Bits) {
  constexpr NumberError kOk = NumberError::kNone;
  constexpr NumberError kBad = NumberError::kMalformed;
  constexpr NumberError kRange = NumberError::kOutOfRange;
  struct Case {
    std::string_view chars;
    std::int32_t value;
    NumberError error;
  };
  // The shape is judged first. A blank, a second sign, a dot or a letter makes the string
  // kMalformed even when its digits would overflow. Only a well-formed string past the int32 range
  // gives kOutOfRange.
  const Case cases[] = {
      {"0", 0, kOk},
      {"7", 7, kOk},
      {"+7", 7, kOk},
      {"-7", -7, kOk},
      {"-0", 0, kOk},
      {"000000000000000000042", 42, kOk},  // leading zeros do not count against the range
      {"2147483647", 2147483647, kOk},
      {"+2147483647", 2147483647, kOk},
      {"-2147483648", -2147483647 - 1, kOk},
      {"2147483648", 0, kRange},          // one past the top: an error, not a wrap to -2^31
      {"-2147483649", 0, kRange},
      {"4294967296", 0, kRange},          // 2^32 would wrap to 0 in 32 bits
      {"99999999999999999999999999", 0, kRange},
      {"-99999999999999999999999999", 0, kRange},
      {"", 0, kBad},
      {"+", 0, kBad},
      {"-", 0, kBad},
      {"+-5", 0, kBad},
      {"--5", 0, kBad},
      {"++5", 0, kBad},
      {" 5", 0, kBad},
      {"5 ", 0, kBad},
      {"5-", 0, kBad},
      {"1x", 0, kBad},
      {"1.5", 0, kBad},
      {"0x10", 0, kBad},
      {"99999999999999999999x", 0, kBad},  // not digits alone: malformed before out of range
  };
  for (const Case& c : cases) {
    const ParsedInteger parsed = parseInteger(c.chars);
    EXPECT_EQ(parsed.error, c.error) << "'" << c.chars << "'";
    EXPECT_EQ(parsed.value, c.value) << "'" << c.chars << "'";
  }
}

TEST(Numbers, ParseIntegerRunsAtCompileTime) {
  // -2147483647 - 1 spells the minimum without a literal that overflows int.
  static_assert(parseInteger("-2147483648").value == -2147483647 - 1);
  static_assert(parseInteger("2147483648").error == NumberError::kOutOfRange);
  static_assert(isDigit('0') && isDigit('9') && !isDigit('/') && !isDigit(':'));
}

}  // namespace
}  // namespace alocare::text
