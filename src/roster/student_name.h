// The name on a student line of the group file, kept in 37 columns. A column is a character of
// a UTF-8 line or a byte of a code page 1250 one (text/text_encoding.h), so a name is never
// cut inside a character and keeps 37 characters however many bytes they take.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "text/fixed_text.h"

namespace alocare::roster {

// Only the first kLineColumns columns of a group file line count.
inline constexpr std::int32_t kLineColumns = 80;
inline constexpr std::int32_t kNameLength = 37;

// A student's name as the run keeps it: exactly 37 columns, blank-padded. Single-byte text
// takes 37 bytes; a UTF-8 name whose letters take several bytes takes more, one character per
// column, and is the only kind that does. Made by makeStudentName (or, for single-byte text,
// straight from a 37-byte fixed text).
struct StudentName {
  std::string chars = std::string(kNameLength, ' ');

  StudentName() = default;
  // A 37-byte text of single-byte characters is a name as it stands.
  StudentName(const text::FixedText<kNameLength>& singleByteName)  // NOLINT: a name as it stands
      : chars(singleByteName.view()) {}

  std::string_view view() const { return chars; }

  friend bool operator==(const StudentName&, const StudentName&) = default;
};

// Returns `name` as the run keeps it: cut to its first 37 columns or blank-padded to 37, where
// a column is a UTF-8 character when `utf8` and a byte otherwise. This is the one place that
// makes a name; a reader of names from elsewhere (a result file's rows) calls it too, with
// `utf8` telling how its line is encoded. REQUIRES: when utf8, name is well-formed UTF-8.
StudentName makeStudentName(std::string_view name, bool utf8);

// Returns the name `text` as the run keeps it: makeStudentName with the encoding told by the
// text itself (UTF-8 when it is well-formed UTF-8). A student line's name ends here, once cut
// to its 37 columns, and so does the name that the check of a result file reads from a row:
// both then lay out the row in the same columns, whatever else the student's line held.
StudentName keptStudentName(std::string_view text);

// True when the name's letters take more bytes than it has columns (UTF-8 with letters of
// several bytes), so that its bytes and its columns differ.
bool hasMultiByteLetters(const StudentName& name);

// Returns the position of the name's last non-blank column (0 when all blank), in columns.
std::int32_t trimmedColumns(const StudentName& name);

// Returns the name of the student line `line` (the line as read, without its line end): the
// text from its first letter up to the trimmed length of its first 80 columns, as
// keptStudentName keeps it. Letters include the Latin letters with diacritics
// (roster/letters.h), so a name that begins with one keeps it. A line that is well-formed UTF-8
// as read (all of it, also beyond column 80) is taken as UTF-8, any other line as code page
// 1250. What stands before the first letter (the number, dots, brackets, blanks, other signs)
// is dropped. Returns an all-blank name when the first 80 columns hold no
// letter. Never fails.
StudentName studentName(std::string_view line);

}  // namespace alocare::roster
