#include "roster/group_texts.h"

#include <algorithm>
#include <string>

#include "roster/letters.h"
#include "roster/student_name.h"
#include "text/text_encoding.h"

namespace alocare::roster {

std::string_view groupDesignation(const run::RunState& run) {
  if (!run.hasGroupFile) return text::columns(run.groupText, 1, run.groupTextLength);
  return text::columns(run.groupHeading, std::max(run.groupDigitsStart, 1),
                       run.groupHeadingLength);
}

std::string_view groupNameText(const run::RunState& run) {
  if (!run.hasGroupFile) return text::columns(run.groupText, 1, run.groupTextLength);
  return text::columns(run.groupHeading, 1, run.groupHeadingLength);
}

void takeGroupHeading(run::RunState& run, std::string_view line) {
  const bool utf8 = text::isWellFormedUtf8(line);
  text::assign(run.groupHeading, line.substr(0, text::bytesOfColumns(line, kLineColumns, utf8)));
  run.groupHeadingLength = text::trimmedLength(run.groupHeading);
  const std::string_view heading = text::columns(run.groupHeading, 1, run.groupHeadingLength);
  const std::size_t first = std::find_if(heading.begin(), heading.end(), isDigit) - heading.begin();
  run.groupDigitsStart = first == heading.size() ? 0 : static_cast<std::int32_t>(first) + 1;
}

void takeGroupText(run::RunState& run) {
  const std::string_view typed = text::trimmed(run.groupText.view());
  const std::string_view whole = typed.substr(0, text::wholeCharacterBytes(typed));
  const bool utf8 = text::isWellFormedUtf8(typed) ||
                    (typed.size() == run.groupText.chars.size() && text::isWellFormedUtf8(whole));
  const std::string kept(
      typed.substr(0, text::bytesOfColumns(typed, run::kGroupTextColumns, utf8)));
  text::assign(run.groupText, kept);
  run.groupTextLength = text::trimmedLength(run.groupText);
}

}  // namespace alocare::roster
