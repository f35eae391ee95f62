#include "output/result_file_reader.h"

#include <cstddef>

#include "output/report_texts.h"
#include "roster/letters.h"
#include "text/channel.h"
#include "text/error_stop.h"
#include "text/lines.h"
#include "text/numbers.h"

namespace alocare::output {

namespace {

// Lines of the header, counted from 1, and the first row.
constexpr std::size_t kHeaderLines = 10;
constexpr std::size_t kFirstRowLine = 11;

// The table with names: the name from column 10; the problem number is the row's last field,
// with a blank before it (the name's last column, or the one after a long name).
constexpr std::size_t kNameColumn = 10;

// The set number of a file that an earlier version wrote with '*', as it showed any value out
// of 0..9; a set number is now written whole.
constexpr std::int32_t kSetShownAsAsterisk = 10;

// An integer of the whole of `digits` (blanks around it allowed, a '-' but no '+', as the
// report writes them); nothing otherwise.
std::optional<std::int32_t> integerOf(std::string_view digits) {
  while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
  while (!digits.empty() && digits.back() == ' ') digits.remove_suffix(1);
  if (digits.starts_with('+')) return std::nullopt;
  const text::ParsedInteger parsed = text::parseInteger(digits);
  if (parsed.error != text::NumberError::kNone) return std::nullopt;
  return parsed.value;
}

// The input error of a file whose header is not a result file's, at `line` (from 1) of
// `lines`: what was found is that line, or the end of the file.
[[noreturn]] void notAResultFile(const std::string& fileName, const std::vector<std::string>& lines,
                                 std::size_t line, std::string_view expected) {
  text::throwInputError({text::fileDisplayName(fileName), static_cast<std::int32_t>(line)},
                        expected,
                        line <= lines.size() ? text::quoted(lines[line - 1]) : "sfarsitul fisierului");
}

}  // namespace

bool isDateLine(std::string_view line) {
  // The columns as writeClosingReportLines lays them out: a blank, the date, three blanks, the
  // time; '#' stands for a digit.
  constexpr std::string_view kShape = " ####-##-##   ##:##:##";
  if (line.size() != kShape.size()) return false;
  for (std::size_t i = 0; i < kShape.size(); ++i) {
    if (kShape[i] == '#' ? !text::isDigit(line[i]) : line[i] != kShape[i]) return false;
  }
  auto number = [&](std::size_t at, std::size_t width) {
    std::int32_t value = 0;
    for (std::size_t i = at; i < at + width; ++i) value = value * 10 + (line[i] - '0');
    return value;
  };
  const std::int32_t year = number(1, 4);
  const std::int32_t month = number(6, 2);
  const std::int32_t day = number(9, 2);
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  constexpr std::int32_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12 || day < 1) return false;
  const std::int32_t monthDays = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
  return day <= monthDays && number(14, 2) <= 23 && number(17, 2) <= 59 && number(20, 2) <= 59;
}

std::optional<std::pair<std::int32_t, std::int32_t>> rangeOf(std::string_view rangeText) {
  // The dash between the numbers is the first '-' after the first character, which may be
  // the first number's sign.
  const std::size_t dash = rangeText.find('-', 1);
  if (rangeText.empty() || dash == std::string_view::npos) return std::nullopt;
  const auto first = integerOf(rangeText.substr(0, dash));
  const auto last = integerOf(rangeText.substr(dash + 1));
  if (!first || !last || rangeText.find(' ') != std::string_view::npos) return std::nullopt;
  return std::pair{*first, *last};
}

ReadReport readResultReport(std::string_view bytes, const std::string& fileName) {
  std::vector<std::string> lines;
  for (const std::string& record : text::splitRecords(bytes)) {
    lines.emplace_back(text::withoutLineEnd(record));
  }
  auto line = [&](std::size_t number) -> const std::string& {
    static const std::string kNone;
    return number <= lines.size() ? lines[number - 1] : kNone;
  };
  auto expectEmpty = [&](std::size_t number) {
    if (number > lines.size() || !line(number).empty()) {
      notAResultFile(fileName, lines, number, "o linie goala");
    }
  };

  ReadReport report;
  if (!line(1).starts_with(kGroupLabel)) {
    notAResultFile(fileName, lines, 1, "' Grupa: '");
  }
  report.groupDesignation = line(1).substr(kGroupLabel.size());

  const auto studentCount = line(2).starts_with(kStudentCountLabel)
                                ? integerOf(std::string_view(line(2)).substr(kStudentCountLabel.size()))
                                : std::nullopt;
  if (!studentCount || *studentCount < 0) {
    notAResultFile(fileName, lines, 2, "' Numar de Studenti:' si numarul studentilor");
  }
  report.studentCount = *studentCount;

  expectEmpty(3);
  if (!line(4).starts_with(kExamLabel) || line(4).size() != kExamLabel.size() + 1) {
    notAResultFile(fileName, lines, 4, "' Problema de Examen Nr.: ' si o cifra");
  }
  report.examDigit = line(4).back();

  expectEmpty(5);
  const std::string_view setText =
      line(6).starts_with(kSetLabel) ? std::string_view(line(6)).substr(kSetLabel.size()) : "";
  const auto setNumber = integerOf(setText);
  if (setText == "*") {
    report.setNumber = kSetShownAsAsterisk;
  } else if (setNumber && setText.find(' ') == std::string_view::npos) {
    report.setNumber = *setNumber;
  } else {
    notAResultFile(fileName, lines, 6, "' Set de Probleme: #' si numarul setului");
  }

  std::optional<std::pair<std::int32_t, std::int32_t>> range;
  if (line(7).starts_with(kRangeLabel)) {
    const std::string_view rest = std::string_view(line(7)).substr(kRangeLabel.size());
    range = rangeOf(rest.substr(0, rest.find(kProblemCountOpen)));
  }
  if (!range) notAResultFile(fileName, lines, 7, "' Numere Probleme: ' si domeniul");
  report.firstProblem = range->first;
  report.lastProblem = range->second;

  expectEmpty(8);
  if (!line(9).starts_with(kNumberHeading)) {
    notAResultFile(fileName, lines, 9, "capul de tabel ' Nr_crt'");
  }
  report.hasNames = line(9).find(kNameHeading) != std::string::npos;
  expectEmpty(10);

  for (std::size_t number = kFirstRowLine; number <= lines.size() && !line(number).empty();
       ++number) {
    ++report.rowCount;
    if (!report.hasNames) continue;
    // The name: from column 10 up to the blank before the problem number, the row's last
    // field, however many columns the number takes.
    const std::string_view row = line(number);
    const std::size_t nameStart = kNameColumn - 1;
    const std::size_t blank = row.find_last_of(' ');
    const std::size_t nameEnd = blank == std::string_view::npos ? 0 : blank;
    report.names.emplace_back(
        text::trimmed(nameStart < nameEnd ? row.substr(nameStart, nameEnd - nameStart) : ""));
  }

  std::size_t last = lines.size();
  while (last > 0 && line(last).empty()) --last;
  const std::string& note = line(last);
  if (last > kHeaderLines && note.starts_with(kReallocationLabel) &&
      note.ends_with(kReallocationClose) &&
      note.size() >= kReallocationLabel.size() + kReallocationClose.size()) {
    report.isReallocation = true;
    report.noteSeedFileName = note.substr(
        kReallocationLabel.size(), note.size() - kReallocationLabel.size() - kReallocationClose.size());
  }
  return report;
}

roster::StudentName studentNameFromRow(std::string_view name) {
  return roster::keptStudentName(name);
}

}  // namespace alocare::output
