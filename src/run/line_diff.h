// The comparison of a result file with the report its seeds produce: line by line, byte for
// byte with the line ends, the date line compared by its shape alone.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace alocare::run {

// One line where the rendered report and the file differ; a missing line is empty and marked.
struct LineDifference {
  std::int32_t line = 0;  // from 1
  std::string expected;   // with its line end
  std::string found;
  bool expectedMissing = false;  // the file has more lines than the report
  bool foundMissing = false;     // the file ends before the report
  // What was expected, in words, where the line is not compared byte for byte (the date
  // line's shape); empty otherwise.
  std::string expectedShape;
};

// Returns every line in which `found` differs from `expected`, byte for byte with line ends;
// line `dateLine` (from 1), when both have it, is compared by its shape alone: a real date and
// time as the report writes them (output::isDateLine), and the same line end.
std::vector<LineDifference> differingLines(std::string_view expected, std::string_view found,
                                           std::int32_t dateLine);

}  // namespace alocare::run
