#include "roster/student_name.h"

#include <algorithm>

#include "roster/letters.h"

namespace alocare::roster {

namespace {

// Where the first letter of `line` stands before `end`; `end` when there is none.
std::size_t firstLetter(std::string_view line, std::size_t end, bool utf8) {
  std::size_t at = 0;
  while (at < end) {
    if (utf8) {
      // Characters are decoded from the whole line: the last one may run past column 80.
      const CodePoint character = decodeUtf8(line, at);
      if (isNameLetter(character.value)) return at;
      at += static_cast<std::size_t>(character.size);
    } else {
      if (isCp1250Letter(line[at])) return at;
      ++at;
    }
  }
  return end;
}

}  // namespace

StudentName studentName(std::string_view line) {
  const std::string_view columns = line.substr(0, kLineColumns);
  const auto end = static_cast<std::size_t>(text::trimmedLength(columns));
  // Validity is judged on the line as read: the cut at column 80 may split a character, and
  // that must not turn a UTF-8 line into a code page 1250 one.
  const bool utf8 = isWellFormedUtf8(line);
  const std::size_t first = firstLetter(line, end, utf8);
  StudentName name;
  if (first >= end) return name;
  std::size_t stop = std::min(end, first + static_cast<std::size_t>(kNameLength));
  if (utf8) {
    // A cut inside a character (at the 37th byte, or at column 80) drops that whole character,
    // so that the stored name never ends in half a letter.
    while (stop > first && stop < line.size() && isContinuationByte(line[stop])) --stop;
  }
  text::assign(name, line.substr(first, stop - first));
  return name;
}

}  // namespace alocare::roster
