// The run's pass loop: draws the passes of the whole group one after the other and writes each
// pass's rows to the result file as soon as it is drawn, then the coverage analysis of the
// report (the problems nobody of pass 1 received, the repeats between consecutive passes).
#pragma once

#include "run/run_state.h"
#include "text/channel.h"

namespace alocare::shell {
class Shell;
}

namespace alocare::run {

// Allocates the whole group. Sets the count of each pass (allocation::passSizes); draws each
// pass with allocation::drawPass into its seeds, fileSeeds (re-allocation only) and problems
// (passes 2 and 3 only when their count is above 0, pass 1 always, even for 0 students, so that
// it still seeds and, in a re-allocation, reads the first seed group). Sets problemTaken for
// every problem of pass 1. Writes to io.file1: the rows of pass 1; the unallocated section (the
// list when T < N, " Probleme ne-alocate: 0" when T = N, nothing when T > N); the rows of
// passes 2 and 3; the duplicate sections when pass 2 ran (the second, after an empty line,
// only when pass 3 ran). The draws write their progress lines to io.console and, in a
// re-allocation, read the seed groups from io.file2 in pass order.
// Throws ErrorStop, before anything is drawn or written, for a group that
// allocation::refuseGroupBeyondThreePasses refuses (the console dialogue has refused it already
// in a run); a missing seed group ends the run at the pass that needs it, after the rows of the
// passes before it.
// REQUIRES: the header and table heading are written; problemTaken has problemCount entries,
// all false; studentNames holds studentCount names when hasGroupFile.
void allocateGroup(RunState& run, text::Channels& io, shell::Shell& shell);

}  // namespace alocare::run
