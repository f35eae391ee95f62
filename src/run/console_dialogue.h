// The console dialogue of a run: the task questions, the allocation-mode question (with the
// choice and opening of the seed file of a re-allocation), the echo of the group number, the
// closing lines and the end of the run. Each question is written once, as a pending line, and
// read once; an answer that cannot be read is an error stop.
#pragma once

#include "run/run_state.h"
#include "text/channel.h"

namespace alocare::shell {
class Shell;
}

namespace alocare::run {

// Asks the examination number, the set number and the range; sets examNumber, examDigit,
// setNumber, firstProblem, lastProblem, firstDigits, lastDigits, rangeTextLength, rangeText,
// problemCount and countDigits. A range text longer than 5 characters is an error stop, and so
// are four answers that would make the run fail later, refused here before any file exists: an
// examination number outside 0 to 9 (it would put '*' into the file name), a first problem
// above the last, a negative student count and a group that the allocation's passes cannot hold
// (allocation::refuseGroupBeyondThreePasses).
// REQUIRES: the roster is filled (studentCount is checked against the range).
void askTaskQuestions(RunState& run, text::Channels& io);

// Asks new allocation or re-allocation and sets newAllocation; on a re-allocation shows the
// seed-file chooser and opens the chosen file on io.file2 (a failed open, a cancelled chooser
// included, is an error stop).
void askAllocationMode(RunState& run, text::Channels& io, shell::Shell& shell);

// The console line " Numar_Grupa: " and the group number, list-directed.
void echoGroupNumber(const RunState& run, text::Channels& io);

// The console's date and time line and the output-file line.
void writeClosingLines(const RunState& run, text::Channels& io);

// " Press any key", then the key wait.
void endRun(text::Channels& io, shell::Shell& shell);

}  // namespace alocare::run
