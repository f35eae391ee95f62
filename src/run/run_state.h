// The run state: everything one run establishes and hands from step to step, composed of the
// records each subsystem owns: the roster (roster/roster.h), the task answers
// (allocation/task.h), the three passes (allocation/pass_record.h) and the output names
// (output/output_names.h). It lives for the whole process and owns every text and array of the
// run. A lower module takes only its own record; a run state converts to each of them.
#pragma once

#include <cstdint>

#include "allocation/pass_record.h"
#include "allocation/task.h"
#include "output/output_names.h"
#include "roster/roster.h"
#include "text/fixed_text.h"

namespace alocare::run {

using text::FixedText;

using roster::kGroupTextBytes;
using roster::kGroupTextColumns;
using roster::kHeadingBytes;
using roster::kMostStudents;

struct RunState : roster::Roster, allocation::Task, output::OutputNames {
  FixedText<80> dialogTitle;
  allocation::Passes passes;
};

}  // namespace alocare::run
