#include "roster/group_file.h"

#include <cstdint>
#include <string>

#include "roster/group_lines.h"
#include "roster/group_texts.h"
#include "roster/letters.h"
#include "roster/student_name.h"
#include "text/error_stop.h"
#include "text/layout.h"
#include "text/numbers.h"
#include "text/record_io.h"

namespace alocare::roster {

namespace {

constexpr std::string_view kGroupLabel = " Grupa: ";
constexpr std::string_view kStudentCountLabel = " Numar studenti:";

constexpr std::string_view kGroupLineExpected = "linia grupei";
constexpr std::string_view kGroupNumberExpected = "numarul grupei";
constexpr std::string_view kGroupNumberRangeExpected = "un numar de grupa de cel mult 2147483647";
constexpr std::string_view kBlankLineFound = "o linie goala";
constexpr std::string_view kTextLineExpected =
    "linia grupei ca text (ASCII, UTF-8, UTF-16 cu marcaj BOM sau Windows-1250)";
constexpr std::string_view kNulFound = "un octet NUL (un fisier binar, sau UTF-16 fara marcaj BOM)";

// Line 1: the heading, its trimmed length, the column of its first digit and the number that
// the digit run starting there spells. A NUL byte is no character of any text a teacher saves:
// it is a binary file, or UTF-16 without its mark, whose every other byte is NUL.
void takeGroupLine(Roster& group, const std::string& record, const text::Place& place) {
  if (record.find('\0') != std::string::npos) {
    text::throwInputError(place, kTextLineExpected, kNulFound);
  }
  takeGroupHeading(group, record);
  const std::string_view heading = text::columns(group.groupHeading, 1, group.groupHeadingLength);
  if (group.groupDigitsStart == 0) {
    const std::string found =
        heading.empty() ? std::string(kBlankLineFound) : text::quoted(heading);
    text::throwInputError(place, kGroupNumberExpected, found);
  }
  const std::string_view fromDigits =
      heading.substr(static_cast<std::size_t>(group.groupDigitsStart - 1));
  const std::string_view digits = fromDigits.substr(0, text::leadingDigits(fromDigits));
  const text::ParsedInteger number = text::parseInteger(digits);
  if (number.error != text::NumberError::kNone) {
    text::throwInputError(place, kGroupNumberRangeExpected, text::quoted(digits));
  }
  group.groupNumber = number.value;
}

bool isStudentLine(const std::string& record) { return !record.empty() && isDigit(record[0]); }

}  // namespace

void readGroupFile(Roster& group, text::Channels& io) {
  text::Channel& file = io.file1;
  GroupLines lines = startGroupLines(file);
  std::string record;
  if (!nextGroupLine(lines, record)) {
    text::throwInputError({file.name(), 1}, kGroupLineExpected, "sfarsitul fisierului");
  }
  takeGroupLine(group, record, {file.name(), 1});
  group.hasGroupFile = true;
  group.groupTextLength = 0;

  // First pass: count. The end of the file and a read error end it alike.
  std::int32_t count = 0;
  while (nextGroupLine(lines, record)) {
    if (isStudentLine(record)) ++count;
  }
  group.studentCount = count;

  text::write(io.console, text::layout("(A, A)"), {kGroupLabel, groupDesignation(group)});
  text::write(io.console, text::layout("(A, I4, /)"), {kStudentCountLabel, group.studentCount});

  // Second pass: copy the names. The same student-line test fills exactly the entries counted,
  // unless the file grew in between; lines beyond the count are then left out.
  // A file that shrank in between leaves blank names at the end. Names past the most that a
  // run serves are not kept: such a group is refused before they could be used, and a huge
  // file must not fill the memory with them.
  const auto counted = static_cast<std::size_t>(std::min(count, kMostStudents));
  group.studentNames.clear();
  group.studentNames.reserve(counted);
  restartGroupLines(lines);
  if (nextGroupLine(lines, record)) {
    while (group.studentNames.size() < counted && nextGroupLine(lines, record)) {
      if (isStudentLine(record)) group.studentNames.push_back(studentName(record));
    }
  }
  group.studentNames.resize(counted);
  text::close(file);
}

}  // namespace alocare::roster
