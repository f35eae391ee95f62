#include "roster/student_name.h"

#include "roster/letters.h"
#include "text/text_encoding.h"

namespace alocare::roster {

namespace {

// Where the first letter of `columns` stands before `end`; `end` when there is none.
// REQUIRES: when utf8, columns is well-formed UTF-8.
std::size_t firstLetter(std::string_view columns, std::size_t end, bool utf8) {
  std::size_t at = 0;
  while (at < end) {
    if (utf8) {
      const text::CodePoint character = text::decodeUtf8(columns, at);
      if (isNameLetter(character.value)) return at;
      at += static_cast<std::size_t>(character.size);
    } else {
      if (isCp1250Letter(columns[at])) return at;
      ++at;
    }
  }
  return end;
}

}  // namespace

StudentName makeStudentName(std::string_view name, bool utf8) {
  const std::string_view kept = name.substr(0, text::bytesOfColumns(name, kNameLength, utf8));
  StudentName stored;
  stored.chars.assign(kept);
  stored.chars.append(static_cast<std::size_t>(kNameLength - text::columnCount(kept, utf8)), ' ');
  return stored;
}

bool hasMultiByteLetters(const StudentName& name) {
  return name.chars.size() > static_cast<std::size_t>(kNameLength);
}

std::int32_t trimmedColumns(const StudentName& name) {
  return text::columnCount(text::trimmed(name.view()), hasMultiByteLetters(name));
}

StudentName studentName(std::string_view line) {
  // Validity is judged on the line as read: text beyond column 80 still tells how the line
  // is encoded. The 80 columns then end between two characters of a UTF-8 line. An ASCII line
  // (most are) takes the byte-wise rules, which give it the same name as the UTF-8 ones.
  const bool utf8 = !text::isAscii(line) && text::isWellFormedUtf8(line);
  const std::string_view columns = line.substr(0, text::bytesOfColumns(line, kLineColumns, utf8));
  const auto end = static_cast<std::size_t>(text::trimmedLength(columns));
  const std::size_t first = firstLetter(columns, end, utf8);
  const std::string_view name = columns.substr(first, end - first);
  const std::string_view kept = name.substr(0, text::bytesOfColumns(name, kNameLength, utf8));
  return keptStudentName(text::trimmed(kept));
}

StudentName keptStudentName(std::string_view kept) {
  return makeStudentName(kept, text::isWellFormedUtf8(kept));
}

}  // namespace alocare::roster
