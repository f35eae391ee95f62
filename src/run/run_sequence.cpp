/*
 * Runs one allocation from the roster to the key wait as a single straight sequence of steps. Each
 * step reads and fills the shared RunState, so each later step relies on what the earlier ones
 * set, such as the roster count that the range check uses.
 */
#include "run/run_sequence.h"

#include "output/report.h"
#include "output/result_name.h"
#include "output/seed_file.h"
#include "roster/group_file.h"
#include "roster/manual_entry.h"
#include "run/allocate_group.h"
#include "run/console_dialogue.h"
#include "shell/open_existing.h"
#include "shell/shell.h"
#include "text/error_stop.h"

namespace alocare::run {

namespace {

constexpr const char* kGroupDialogTitle = "Selecteza Fisierul Grupei";

// The group file when one is chosen and opens; the manual entry otherwise, without a message.
void establishRoster(RunState& run, text::Channels& io, shell::Shell& shell) {
  text::storeCString(run.dialogTitle.span(), kGroupDialogTitle);
  // A chooser that returns 0, or a chosen file that fails to open, falls through to the manual
  // entry with no message.
  const bool chosen = shell.chooseFile(run.dialogTitle, run.groupFileName) != 0;
  if (chosen && shell::openExisting(io.file1, text::fileNameOf(run.groupFileName.view()))) {
    run.hasGroupFile = true;
    roster::readGroupFile(run, io);
    run.groupTextLength = 0;
    return;
  }
  roster::enterGroupManually(run, io);
}

}  // namespace

int runAllocation(RunState& run, text::Channels& io, shell::Shell& shell) {
  establishRoster(run, io, shell);
  askTaskQuestions(run, io);

  // A false return, such as at the limit of ten result files, ends the run normally before the
  // mode question, with no report and no seed file written.
  if (!output::createResultFile(run, io, shell)) {
    endRun(io, shell);
    return text::kNormalEndStatus;
  }
  askAllocationMode(run, io, shell);

  // The report header and table heading come after the mode question, whose answer the report may
  // depend on.
  output::writeReportHeader(run, io.file1);
  echoGroupNumber(run, io);
  output::writeTableHeading(run, io.file1);

  allocateGroup(run, io, shell);

  output::writeClosingReportLines(run, io.file1, shell);
  writeClosingLines(run, io);
  output::writeSeedFileAndClose(run, io);

  endRun(io, shell);
  return text::kNormalEndStatus;
}

}  // namespace alocare::run
