// The two texts made from the roster for later use: the group designation (shown after the
// group file is read, and in the report header) and the group's part of the result file name.
// Both views point into the run state and stay valid while it is not changed. They hold the
// text's own bytes (UTF-8 for a UTF-16 group file); lengths and columns here count bytes.
#pragma once

#include <string_view>

#include "run/run_state.h"

namespace alocare::roster {

// Returns, after a group file, groupHeading from column groupDigitsStart to groupHeadingLength
// (the words before the group number left out); after the manual entry, the first
// groupTextLength characters of groupText. May be empty.
// REQUIRES: the roster has been filled by readGroupFile or enterGroupManually.
std::string_view groupDesignation(const run::RunState& run);

// Returns, after a group file, the first groupHeadingLength characters of groupHeading
// (leading blanks and the words before the number included); after the manual entry, the
// first groupTextLength characters of groupText. May be empty.
// REQUIRES: the roster has been filled by readGroupFile or enterGroupManually.
std::string_view groupNameText(const run::RunState& run);

}  // namespace alocare::roster
