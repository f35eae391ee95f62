// Decimal numbers in text: the one digit test and the one integer parser. Each reader (layout
// notation, I fields, list-directed values, the group file's heading, a chooser's answer) keeps
// its own rules on where a number stands and which values it takes, and leaves the digits to these.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace alocare::text {

// True for the bytes '0' to '9' and nothing else.
constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The number of digits with which `chars` begins; 0 when it begins with anything else.
constexpr std::size_t leadingDigits(std::string_view chars) {
  std::size_t count = 0;
  while (count < chars.size() && isDigit(chars[count])) ++count;
  return count;
}

enum class NumberError : std::uint8_t {
  kNone,
  kMalformed,   // not a sign and digits alone
  kOutOfRange,  // digits alright, but the value does not fit in 32 bits
};

struct ParsedInteger {
  std::int32_t value = 0;  // 0 unless error is kNone
  NumberError error = NumberError::kNone;
};

// Parses the whole of `chars` as an optionally signed run of decimal digits: at most one '+'
// or '-', then one digit or more, and nothing else (no blanks). Leading zeros are allowed, as
// many as there are. Returns the value; kMalformed for the empty text, a sign alone, a second
// sign or any other byte; kOutOfRange for a value outside -2^31 .. 2^31 - 1, however many
// digits it has, never a wrapped value. Usable at compile time.
constexpr ParsedInteger parseInteger(std::string_view chars) {
  const bool negative = !chars.empty() && chars[0] == '-';
  if (!chars.empty() && (chars[0] == '-' || chars[0] == '+')) chars.remove_prefix(1);
  if (chars.empty() || leadingDigits(chars) != chars.size()) return {0, NumberError::kMalformed};
  // The magnitude grows below 2^31 + 1 at every step (checked after each digit), so a 64-bit
  // value times 10 plus 9 never wraps, however long the run.
  constexpr std::int64_t kLimit = std::int64_t{1} << 31;  // |-2^31|; one more than 2^31 - 1
  std::int64_t magnitude = 0;
  for (const char c : chars) {
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > kLimit) return {0, NumberError::kOutOfRange};
  }
  if (!negative && magnitude == kLimit) return {0, NumberError::kOutOfRange};
  return {static_cast<std::int32_t>(negative ? -magnitude : magnitude), NumberError::kNone};
}

}  // namespace alocare::text
