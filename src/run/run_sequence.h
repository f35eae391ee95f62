// The run from its start to its end: one straight sequence of steps with no loop back and no
// question asked twice. The group file or the manual entry, the task questions, the result
// file, the allocation mode, the report header, the passes, the closing lines, the seed file
// and the key wait, in this order. Channel 1 holds the group file, then the result file;
// channel 2 a chosen seed file, then the new seed file.
#pragma once

#include "run/run_state.h"
#include "text/channel.h"

namespace alocare::shell {
class Shell;
}

namespace alocare::run {

// Runs every step after the floating-point set-up. Returns the exit status of a normal end or
// of the stop at ten result files (both 0). Any other failure is an ErrorStop, which leaves the
// files as they stand on the channels of `io`.
int runAllocation(RunState& run, text::Channels& io, shell::Shell& shell);

}  // namespace alocare::run
