// UTF-16, as a file saved by Notepad ("Unicode") or Excel ("Unicode Text") holds it, and the
// byte-order marks that tell such a file, or a UTF-8 one, from a file of single bytes: which mark
// a file starts with, how a code unit is put together from its two bytes, and how the code units
// of a character, one or a surrogate pair, become its UTF-8 bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace alocare::text {

enum class ByteOrderMark : std::uint8_t {
  kNone,               // ASCII, UTF-8 or code page 1250, as it stands
  kUtf8,               // EF BB BF
  kUtf16LittleEndian,  // FF FE
  kUtf16BigEndian,     // FE FF
};

// The mark that `start`, the first bytes of a file (three or fewer), begins with.
ByteOrderMark byteOrderMarkOf(std::string_view start);

// The number of bytes of `mark`: 0, 2 or 3.
std::int32_t byteOrderMarkSize(ByteOrderMark mark);

// The code unit of the bytes `first` and `second` (each 0 to 255), in that order in the file.
constexpr char32_t utf16CodeUnit(int first, int second, bool littleEndian) {
  return static_cast<char32_t>(littleEndian ? first | (second << 8) : (first << 8) | second);
}

constexpr bool isHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool isLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The code point of the surrogate pair `high`, `low`.
// REQUIRES: isHighSurrogate(high) and isLowSurrogate(low).
constexpr char32_t surrogatePairCodePoint(char32_t high, char32_t low) {
  return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

}  // namespace alocare::text
