/*
 * Compares two texts record by record, each split with text::splitRecords, and keeps a
 * LineDifference for each line number where they differ. A line present on one side only is a
 * difference, with the other side marked missing. The date line passes when its text has the date
 * shape and its line end matches; otherwise it is reported with the expected shape given in words.
 */
#include "run/line_diff.h"

#include <algorithm>
#include <utility>

#include "output/result_file_reader.h"
#include "text/lines.h"

namespace alocare::run {

namespace {

// What the date line must hold, as a verdict says it.
constexpr const char* kDateShape = "o data si o ora reale, ' AAAA-LL-ZZ   hh:mm:ss'";

}  // namespace

std::vector<LineDifference> differingLines(std::string_view expected, std::string_view found,
                                           std::int32_t dateLine) {
  const std::vector<std::string> expectedLines = text::splitRecords(expected);
  const std::vector<std::string> foundLines = text::splitRecords(found);
  std::vector<LineDifference> differences;
  const std::size_t lineCount = std::max(expectedLines.size(), foundLines.size());
  for (std::size_t i = 0; i < lineCount; ++i) {
    const auto line = static_cast<std::int32_t>(i + 1);
    LineDifference difference;
    difference.line = line;
    difference.expectedMissing = i >= expectedLines.size();
    difference.foundMissing = i >= foundLines.size();
    if (!difference.expectedMissing) difference.expected = expectedLines[i];
    if (!difference.foundMissing) difference.found = foundLines[i];
    const bool bothPresent = !difference.expectedMissing && !difference.foundMissing;
    if (bothPresent && line == dateLine) {
      const std::string_view foundText = text::withoutLineEnd(difference.found);
      const std::string_view expectedText = text::withoutLineEnd(difference.expected);
      // withoutLineEnd strips the ends, so the parts past each text's length are the line ends,
      // compared byte for byte.
      const bool sameEnd = difference.found.substr(foundText.size()) ==
                           difference.expected.substr(expectedText.size());
      if (sameEnd && output::isDateLine(foundText)) continue;
      // Set when the line end differs or the text is no date, so the verdict shows the shape
      // instead of the report's own date.
      difference.expectedShape = kDateShape;
    } else if (bothPresent && difference.expected == difference.found) {
      continue;
    }
    differences.push_back(std::move(difference));
  }
  return differences;
}

}  // namespace alocare::run
