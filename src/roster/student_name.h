// The name on a student line of the group file: from the line's first letter to its last
// non-blank column, within the first 80 columns, kept in 37 characters. Letters include the
// Latin letters with diacritics (roster/letters.h), so a name that begins with one keeps it.
// A line that is well-formed UTF-8 as read (all of it, also beyond column 80) is taken as
// UTF-8: its name is never cut inside a character. Any other line is taken as code page 1250,
// one byte per character.
#pragma once

#include <cstdint>
#include <string_view>

#include "text/fixed_text.h"

namespace alocare::roster {

// Only the first kLineColumns columns of a group file line count.
inline constexpr std::int32_t kLineColumns = 80;
inline constexpr std::int32_t kNameLength = 37;

using StudentName = text::FixedText<kNameLength>;

// Returns the name of the student line `line` (the line as read, without its line end): the
// bytes from its first letter up to the trimmed length of its first 80 columns, blank-padded
// to 37. A longer name keeps its first 37 bytes, fewer when the 37th byte (or column 80) falls
// inside a UTF-8 character of a UTF-8 line: the name then ends before that character. What
// stands before the first letter (the number, dots, brackets, blanks, other signs) is dropped.
// Returns an all-blank name when the first 80 columns hold no letter. Never fails.
StudentName studentName(std::string_view line);

}  // namespace alocare::roster
