#include "roster/group_texts.h"

#include <algorithm>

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

}  // namespace alocare::roster
