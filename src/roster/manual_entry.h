// The manual entry of a group, used when no group file is read: two questions at the console,
// the group and the number of students. The answers are taken as typed, without a check
// beyond what reading them needs; no names are known.
#pragma once

#include "roster/roster.h"
#include "text/channel.h"

namespace alocare::roster {

// Asks " Grupa: " and reads one list-directed text into groupText (10 columns: characters of
// a UTF-8 answer, bytes of any other; a null answer leaves it as it was), sets
// groupTextLength (in bytes), reads groupNumber from the first four
// columns of groupText as I4 (blanks ignored, all blanks give 0), then asks
// " Numar studenti: " and reads one list-directed integer into studentCount.
// Also sets hasGroupFile to false, groupHeadingLength and groupDigitsStart to 0, and empties
// studentNames. Both prompts are written on `io.console` without a line end.
// Throws ErrorStop (an input error) when the first four columns of groupText are not an I4
// number ('A12'), when the count is not an integer, or when the console input ends.
void enterGroupManually(Roster& group, text::Channels& io);

}  // namespace alocare::roster
