// The two texts made from the roster for later use: the group designation (shown after the
// group file is read, and in the report header) and the group's part of the result file name;
// and the two steps that make the roster's group fields from what was read, which the check of
// a result file takes as well, so that it rebuilds the designation exactly as the run did.
// The views point into the roster record and stay valid while it is not changed. They hold the
// text's own bytes (UTF-8 for a UTF-16 group file); lengths and columns here count bytes.
#pragma once

#include <string_view>

#include "roster/roster.h"

namespace alocare::roster {

// Returns, after a group file, groupHeading from column groupDigitsStart to groupHeadingLength
// (the words before the group number left out); after the manual entry, the first
// groupTextLength characters of groupText. May be empty.
// REQUIRES: the roster has been filled by readGroupFile or enterGroupManually.
std::string_view groupDesignation(const Roster& group);

// Returns, after a group file, the first groupHeadingLength characters of groupHeading
// (leading blanks and the words before the number included); after the manual entry, the
// first groupTextLength characters of groupText. May be empty.
// REQUIRES: the roster has been filled by readGroupFile or enterGroupManually.
std::string_view groupNameText(const Roster& group);

// Fills groupHeading from `line`, the group file's line 1 as read (or the designation a result
// file shows): its first 80 columns, characters when it is well-formed UTF-8 and bytes
// otherwise; then groupHeadingLength (its trimmed length in bytes) and groupDigitsStart (the
// column of its first digit, 0 when it has none). Never fails.
void takeGroupHeading(Roster& group, std::string_view line);

// Cuts groupText, as the answer to the group question left it (at most its byte capacity,
// blank-padded), to its first 10 columns: characters when it is UTF-8 (a console in UTF-8, or
// the Windows console as the shell hands its text on), bytes otherwise; then sets
// groupTextLength (in bytes). A text cut at the byte capacity may end in part of a character,
// which does not make it any less UTF-8. Never fails.
void takeGroupText(Roster& group);

}  // namespace alocare::roster
