// How the texts a teacher types or saves are encoded, and what a column of them is. A text that
// is well-formed UTF-8 is UTF-8: each of its characters takes one column, however many bytes it
// has, as every viewer shows it. Any other text is code page 1250 (Windows ANSI for Central
// Europe): one byte, one column. UTF-8 itself is text/utf8.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "text/utf8.h"

namespace alocare::text {

// Returns the number of columns of `text`: its UTF-8 characters when `utf8`, else its bytes.
// REQUIRES: when utf8, text is well-formed UTF-8.
std::int32_t columnCount(std::string_view text, bool utf8);

// Returns how many bytes the first `columns` columns of `text` take (all of its bytes when it
// has fewer columns). A UTF-8 text is never cut inside a character. REQUIRES: as columnCount.
std::size_t bytesOfColumns(std::string_view text, std::int32_t columns, bool utf8);

// Returns the character that code page 1250 gives the byte `c` (ASCII as it stands); 0 for the
// five bytes the code page leaves unassigned.
char32_t cp1250Character(char c);

// Returns `text`, read as code page 1250, in UTF-8. The five bytes that the code page leaves
// unassigned (0x81, 0x83, 0x88, 0x90, 0x98) become '_', like the characters refused in file
// names, since they stand for no character at all.
std::string cp1250ToUtf8(std::string_view text);

// Returns `text` as UTF-8: unchanged when it is well-formed UTF-8, else converted from code
// page 1250. This is how a roster text becomes part of a file name.
std::string asUtf8(std::string_view text);

}  // namespace alocare::text
