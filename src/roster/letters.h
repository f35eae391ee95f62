// The character tests of the roster: which bytes are digits, and which characters may begin a
// student's name. A name begins at its first letter: an ASCII letter, or a Latin letter with a
// diacritic, so that 'Ștefan Pop' keeps its 'Ș'. Such a letter is recognised in UTF-8 (code
// points U+00C0 to U+024F but for × and ÷) and, in a line that is not UTF-8, as a letter byte
// of the Windows Central European code page 1250. Digits are the ASCII digits alone. The
// encodings themselves are text/utf8.h and text/text_encoding.h.
#pragma once

#include "text/numbers.h"

namespace alocare::roster {

// True for the bytes '0' to '9' and nothing else: the text layer's one digit test.
using text::isDigit;

// True for the bytes 'A' to 'Z' and 'a' to 'z' and nothing else.
constexpr bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// True for an ASCII letter and for a code point from U+00C0 to U+024F (Latin-1 Supplement
// letters, Latin Extended-A and -B) other than U+00D7 (×) and U+00F7 (÷).
bool isNameLetter(char32_t codePoint);

// True for a byte whose code page 1250 character is a name letter (isNameLetter).
bool isCp1250Letter(char c);

}  // namespace alocare::roster
