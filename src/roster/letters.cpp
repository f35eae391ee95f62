#include "roster/letters.h"

#include "text/text_encoding.h"

namespace alocare::roster {

bool isNameLetter(char32_t codePoint) {
  if (codePoint < 0x80) return isAsciiLetter(static_cast<char>(codePoint));
  return codePoint >= 0xC0 && codePoint <= 0x24F && codePoint != 0xD7 && codePoint != 0xF7;
}

// Every letter of code page 1250 is one of U+00C0..U+024F, so the two encodings accept the
// same letters: a byte is a letter when its character is.
bool isCp1250Letter(char c) { return isNameLetter(text::cp1250Character(c)); }

}  // namespace alocare::roster
