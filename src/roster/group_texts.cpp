/*
 * Builds the group texts from the roster and cuts the raw heading or typed answer to their
 * columns. The designation and name views read fields that takeGroupHeading or takeGroupText set.
 */
#include "roster/group_texts.h"

#include <algorithm>
#include <string>

#include "roster/letters.h"
#include "roster/student_name.h"
#include "text/text_encoding.h"

namespace alocare::roster {

std::string_view groupDesignation(const Roster& group) {
  if (!group.hasGroupFile) return text::columns(group.groupText, 1, group.groupTextLength);
  // The max with 1 keeps a heading without digits (groupDigitsStart 0) whole instead of starting
  // before column 1.
  return text::columns(group.groupHeading, std::max(group.groupDigitsStart, 1),
                       group.groupHeadingLength);
}

std::string_view groupNameText(const Roster& group) {
  if (!group.hasGroupFile) return text::columns(group.groupText, 1, group.groupTextLength);
  return text::columns(group.groupHeading, 1, group.groupHeadingLength);
}

void takeGroupHeading(Roster& group, std::string_view line) {
  const bool utf8 = text::isWellFormedUtf8(line);
  text::assign(group.groupHeading, line.substr(0, text::bytesOfColumns(line, kLineColumns, utf8)));
  group.groupHeadingLength = text::trimmedLength(group.groupHeading);
  const std::string_view heading = text::columns(group.groupHeading, 1, group.groupHeadingLength);
  // Example: for the heading "Grupa 312" the first digit is at byte 6, so groupDigitsStart is 7.
  const std::size_t first = std::find_if(heading.begin(), heading.end(), isDigit) - heading.begin();
  group.groupDigitsStart = first == heading.size() ? 0 : static_cast<std::int32_t>(first) + 1;
}

void takeGroupText(Roster& group) {
  const std::string_view typed = text::trimmed(group.groupText.view());
  const std::string_view whole = typed.substr(0, text::wholeCharacterBytes(typed));
  // When the trimmed text fills the whole capacity, it was cut there and may end in a partial
  // character; its whole characters alone then decide whether it counts as UTF-8.
  const bool utf8 = text::isWellFormedUtf8(typed) ||
                    (typed.size() == group.groupText.chars.size() && text::isWellFormedUtf8(whole));
  const std::string kept(typed.substr(0, text::bytesOfColumns(typed, kGroupTextColumns, utf8)));
  text::assign(group.groupText, kept);
  group.groupTextLength = text::trimmedLength(group.groupText);
}

}  // namespace alocare::roster
