#include "output/report.h"

#include <cstddef>
#include <string>
#include <vector>

#include "output/file_names.h"
#include "output/report_texts.h"
#include "roster/group_texts.h"
#include "roster/student_name.h"
#include "shell/shell.h"
#include "text/digit_count.h"
#include "text/fixed_text.h"
#include "text/layout.h"
#include "text/record_io.h"
#include "text/utf8.h"

namespace alocare::output {

namespace {

// A name whose trimmed length reaches this column of the 37 would lose its last letter under
// the problem number at column 46; such a row puts the number two columns further right.
constexpr std::int32_t kLongNameLength = 36;

// The column where a row's name begins: the T10 of its layouts.
constexpr std::size_t kNameColumn = 10;

// The note shows at most this much of the seed file's extension, its dot included.
constexpr std::size_t kShownExtensionLength = 5;

// `value` in `width` digits with leading zeros. REQUIRES: 0 <= value.
std::string zeroPadded(std::int32_t value, std::size_t width) {
  std::string digits = std::to_string(value);
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

}  // namespace

void writeReportHeader(const RunRecords& run, text::Channel& channel) {
  text::write(channel, text::layout("(A, A)"), {kGroupLabel, roster::groupDesignation(run.roster)});
  text::write(channel, text::layout("(A, I4)"), {kStudentCountLabel, run.roster.studentCount});
  // One item: the label and the digit as a single text; the second A ends the write.
  const std::string examLine = std::string(kExamLabel) + std::string(run.task.examDigit.view());
  text::write(channel, text::layout("(/, A, A)"), {std::string_view(examLine)});
  // The set number whole: one column for 0 to 9, as many as it needs otherwise.
  text::write(channel, text::layout("(/, A, I{setDigits})"), {kSetLabel, run.task.setNumber},
              {text::digitCount(run.task.setNumber)});
  text::write(channel,
              text::layout("(A, I{firstDigits}, A, I{lastDigits}, A, I{countDigits}, A, /)"),
              {kRangeLabel, run.task.firstProblem, kRangeDash, run.task.lastProblem,
               kProblemCountOpen, run.task.problemCount, kProblemCountClose},
              {run.task.firstDigits, run.task.lastDigits, run.task.countDigits});
}

void writeTableHeading(const RunRecords& run, text::Channel& channel) {
  if (run.roster.hasGroupFile) {
    text::write(channel, text::layout("(A, T10, A, T46, A, /)"),
                {kNumberHeading, kNameHeading, kProblemHeading});
  } else {
    text::write(channel, text::layout("(A, T11, A, /)"), {kNumberHeading, kProblemHeading});
  }
}

namespace {

// The rows of the tables, thousands a run: their layouts are made once, when the program is
// compiled. A name row puts the problem number two columns further right after a long name.
// A problem number that does not fit its two columns (100 or more, -10 or less) takes as many
// as it needs from the same first column, so that it is written whole: those rows go through
// the wide layouts, whose width is the number's own.
constexpr text::Layout kNumberRow = text::layout("(I4, T10, I3)");
constexpr text::Layout kNameRow = text::layout("(I4, T10, A, T46, I2)");
constexpr text::Layout kLongNameRow = text::layout("(I4, T10, A, T48, I2)");
constexpr text::Layout kWideNameRow = text::layout("(I4, T10, A, T46, I{problemDigits})");
constexpr text::Layout kWideLongNameRow = text::layout("(I4, T10, A, T48, I{problemDigits})");
constexpr text::Layout kDuplicateRow = text::layout("(I4, I4, A, I4)");
constexpr std::int32_t kProblemColumns = 2;

// The characters of one row laid out by `kLayout`, or by `kWideLayout` when the problem does
// not fit the two columns of `kLayout`.
template <const text::Layout& kLayout, const text::Layout& kWideLayout>
std::string formatNameRow(std::int32_t student, std::string_view name, std::int32_t problem) {
  const std::int32_t digits = text::digitCount(problem);
  if (digits <= kProblemColumns) return text::formatRecord(kLayout, {student, name, problem});
  return text::formatRecord(kWideLayout, {student, name, problem}, {digits});
}

// Writes one row of the table with names. A layout counts bytes, while a name whose letters
// take several bytes in UTF-8 shows one column per letter: laid out as it stands, it would push
// the problem number one column right per such letter. So such a row is laid out on a stand-in
// of the name with one byte per column (a marker byte for each letter of several bytes), and
// each column that still holds its stand-in byte then gets the letter back. The problem number
// stands in the same visible columns as in a row of single-byte text, which is written as is.
template <const text::Layout& kLayout, const text::Layout& kWideLayout>
void writeNameRow(text::Channel& channel, std::int32_t student, const roster::StudentName& name,
                  std::int32_t problem) {
  if (!roster::hasMultiByteLetters(name)) {
    const std::int32_t digits = text::digitCount(problem);
    if (digits <= kProblemColumns) {
      text::write(channel, kLayout, {student, name.view(), problem});
    } else {
      text::write(channel, kWideLayout, {student, name.view(), problem}, {digits});
    }
    return;
  }
  constexpr char kMarker = '\x01';  // no byte of a number or a blank; never in a UTF-8 letter
  std::vector<std::string_view> letters;
  std::string standIn;
  const std::string_view bytes = name.view();
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t size = text::characterSize(bytes, at);
    letters.push_back(bytes.substr(at, size));
    standIn.push_back(size == 1 ? bytes[at] : kMarker);
    at += size;
  }
  const std::string laidOut =
      formatNameRow<kLayout, kWideLayout>(student, std::string_view(standIn), problem);
  const std::size_t nameStart = kNameColumn - 1;
  std::string row = laidOut.substr(0, nameStart);
  for (std::size_t column = 0; column < letters.size(); ++column) {
    const std::size_t at = nameStart + column;
    if (at >= laidOut.size()) break;
    if (laidOut[at] == standIn[column]) {
      row += letters[column];
    } else {
      row += laidOut[at];
    }
  }
  if (nameStart + letters.size() < laidOut.size()) {
    row += laidOut.substr(nameStart + letters.size());
  }
  text::emitRecord(channel, row, /*keepPending=*/false);
}

}  // namespace

void writeRows(const RunRecords& run, text::Channel& channel, std::int32_t firstStudentNumber,
               std::span<const std::int32_t> problems) {
  std::int32_t student = firstStudentNumber;
  for (const std::int32_t problem : problems) {
    if (!run.roster.hasGroupFile) {
      text::write(channel, kNumberRow, {student, problem});
    } else {
      const roster::StudentName& name =
          run.roster.studentNames[static_cast<std::size_t>(student - 1)];
      if (roster::trimmedColumns(name) >= kLongNameLength) {
        writeNameRow<kLongNameRow, kWideLongNameRow>(channel, student, name, problem);
      } else {
        writeNameRow<kNameRow, kWideNameRow>(channel, student, name, problem);
      }
    }
    ++student;
  }
}

void writeUnallocatedList(text::Channel& channel, std::span<const std::int32_t> problems) {
  text::write(channel, text::layout("(/, /, A)"), {kUnallocatedTitle});
  // Each number leaves the line pending, so that all of them stand on one line; the '/' of
  // the count line ends it.
  for (const std::int32_t problem : problems) {
    text::write(channel, text::layout("(I5, $)"), {problem});
  }
  const auto count = static_cast<std::int32_t>(problems.size());
  text::write(channel, text::layout("(/, A, I{k digits}, A)"),
              {kUnallocatedCountLabel, count, kCountClose}, {text::digitCount(count)});
}

void writeNoUnallocatedProblems(text::Channel& channel) {
  text::write(channel, text::layout("(/, A)"), {kNoUnallocated});
}

void writeDuplicateHeading(text::Channel& channel) {
  text::write(channel, text::layout("(/, /, A)"), {kDuplicateTitle});
  text::write(channel, text::layout("(A, T13, A, /)"), {kNumberHeading, kProblemHeading});
}

void writeDuplicateList(text::Channel& channel, std::span<const DuplicateRow> rows) {
  for (const DuplicateRow& row : rows) {
    text::write(channel, kDuplicateRow,
                {row.earlierStudent, row.laterStudent, kDuplicateSeparator, row.problem});
  }
  const auto count = static_cast<std::int32_t>(rows.size());
  text::write(channel, text::layout("(A, I{k digits}, A)"),
              {kDuplicateCountLabel, count, kCountClose}, {text::digitCount(count)});
}

void writeDuplicateListGap(text::Channel& channel) {
  text::write(channel, text::layout("(A)"));
}

void writeClosingReportLines(const WritableRunRecords& run, text::Channel& channel,
                             shell::Shell& shell) {
  const shell::LocalDateTime now = shell.localDateTime();
  text::assign(run.names.dateText, zeroPadded(now.year, 4) + "-" + zeroPadded(now.month, 2) + "-" +
                                 zeroPadded(now.day, 2));
  text::assign(run.names.timeText, zeroPadded(now.hour, 2) + ":" + zeroPadded(now.minute, 2) + ":" +
                                 zeroPadded(now.second, 2));
  text::write(channel, text::layout("(/, T2, A, TR3, A)"),
              {run.names.dateText, run.names.timeText});
  if (!run.task.newAllocation) {
    // Two items: the label with its opening quotation mark, then the name with the closing
    // one; the third A takes no item and ends the write.
    const std::string shownName =
        seedFileNameShown(run.names.seedFileName.view()) + std::string(kReallocationClose);
    text::write(channel, text::layout("(/, A, A, A)"), {kReallocationLabel, std::string_view(shownName)});
  }
}

std::string seedFileNameShown(std::string_view path) {
  const std::string_view name = baseNameOf(text::beforeNul(path));
  const std::size_t dot = name.find_last_of('.');
  const std::string_view base = name.substr(0, dot);
  const std::string_view extension =
      dot == std::string_view::npos ? std::string_view() : name.substr(dot, kShownExtensionLength);
  return std::string(text::trimmed(base)) + std::string(text::trimmed(extension));
}

}  // namespace alocare::output
