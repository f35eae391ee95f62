// Reading a result file back: the values its report was rendered from that the seed file cannot
// give (ReadReport). The rest of the report (the problem numbers, the unallocated and the
// duplicate lists) follows from the seeds and is not read: numbers shown as '**' need no
// reading back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "roster/student_name.h"
#include "text/fixed_text.h"

namespace alocare::output {

// What a result file's report says about the run that wrote it.
struct ReadReport {
  std::string groupDesignation;     // everything after " Grupa: " on line 1
  std::int32_t studentCount = 0;    // line 2
  char examDigit = ' ';             // line 4
  std::int32_t setNumber = 0;       // line 6; 10 when the file shows '*' (any value out of 0..9)
  std::int32_t firstProblem = 0;    // line 7
  std::int32_t lastProblem = 0;
  bool hasNames = false;            // the table heading of line 9 has "Nume Student"
  std::vector<std::string> names;   // with names: one per row, in file order, trailing blanks cut
  std::int32_t rowCount = 0;        // the non-empty lines from line 11 on
  bool isReallocation = false;      // the last line is ' [Re-alocare, cu: "name"]'
  std::string noteSeedFileName;     // that name
};

// Reads the report of a result file from its bytes (records ended by CR LF, LF or a lone CR).
// `fileName` names the file in messages. Lines 1 to 10 must have the header's shape, with
// readable numbers in lines 2, 6 and 7; otherwise an input error naming the file and the line,
// what was expected and what was found ("not a result file"). Rows are not checked here.
ReadReport readResultReport(std::string_view bytes, const std::string& fileName);

// The studentNames entry of a name read from a row: the text of a row's name column made into
// the run's 37-column name by the function that made it from the student's line
// (roster::keptStudentName).
roster::StudentName studentNameFromRow(std::string_view name);

// Returns the first and last problem of a range text "S-E" (each number may have a '-'
// sign); nothing when it is not two 32-bit integers joined by '-'.
std::optional<std::pair<std::int32_t, std::int32_t>> rangeOf(std::string_view rangeText);

// True when `line` (without its line end) is the date line as the report writes it,
// " YYYY-MM-DD   hh:mm:ss", of a real date (month 1 to 12, a day that month has, 29 February
// in leap years alone) and a real time of day (hours 0 to 23, minutes and seconds 0 to 59).
bool isDateLine(std::string_view line);

}  // namespace alocare::output
