// The character tests of the roster: which bytes are digits, and which characters may begin a
// student's name. A name begins at its first letter: an ASCII letter, or a Latin letter with a
// diacritic, so that 'Ștefan Pop' keeps its 'Ș'. Such a letter is recognised in UTF-8 (code
// points U+00C0 to U+024F but for × and ÷) and, in a line that is not UTF-8, as a letter byte
// of the Windows Central European code page 1250. Digits are the ASCII digits alone.
#pragma once

#include <cstdint>
#include <string_view>

#include "text/numbers.h"

namespace alocare::roster {

// True for the bytes '0' to '9' and nothing else: the text layer's one digit test.
using text::isDigit;

// True for the bytes 'A' to 'Z' and 'a' to 'z' and nothing else.
constexpr bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// True for an ASCII letter and for a code point from U+00C0 to U+024F (Latin-1 Supplement
// letters, Latin Extended-A and -B) other than U+00D7 (×) and U+00F7 (÷).
bool isNameLetter(char32_t codePoint);

// Returns the character that code page 1250 gives the byte `c` (ASCII as it stands); 0 for the
// five bytes the code page leaves unassigned.
char32_t cp1250Character(char c);

// True for a byte whose code page 1250 character is a name letter (isNameLetter).
bool isCp1250Letter(char c);

// True when `bytes` is well-formed UTF-8: no stray continuation byte, no truncated sequence,
// no overlong form, no surrogate, nothing above U+10FFFF. The empty text is well-formed.
bool isWellFormedUtf8(std::string_view bytes);

// True for a UTF-8 continuation byte (10xxxxxx).
constexpr bool isContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

struct CodePoint {
  char32_t value = 0;
  std::int32_t size = 1;  // bytes taken, 1 to 4
};

// Decodes the character that begins at `bytes[at]`.
// REQUIRES: bytes is well-formed UTF-8 and `at` is the start of a character in it.
CodePoint decodeUtf8(std::string_view bytes, std::size_t at);

}  // namespace alocare::roster
