// The seed file: the seed pair with which each allocation pass of the run started drawing, one
// group per pass that ran, so that a later re-allocation replays the same allocation (the
// passes read the groups back by position: drawProblems); and the closing of the run's two
// output files.
#pragma once

#include "output/run_records.h"
#include "text/channel.h"

namespace alocare::output {

// Writes the seed file and closes both output files. Stores the seed file's name in
// run.names.seedFileName; forces the report on io.file1 to the disk; closes io.file2 (the chosen
// seed file of a re-allocation, fully read by now); writes the seed groups on io.file2 to a
// new temporary file in the result file's folder (the seed file's path + ".tmp", or ".tmp1"
// and on when that exists), forces it to the disk, closes it and renames it over the seed
// file's path (seedFilePathOf: beside the result file, whatever folder is current), replacing
// an earlier seed file in one step, so that an interruption never leaves a truncated seed
// file. Then marks the result file read-only through its path (its outcome is not checked),
// forces io.file1 to the disk and closes it. io.file2 holds nothing afterwards.
// Throws ErrorStop naming the file when the temporary file cannot be created, written, forced
// to the disk or renamed over the seed name: the temporary file is removed on the way out
// and the result file stays open as it stands, not read-only (the error stop then removes it:
// shell/interruption.h). Throws ErrorStop naming the result file when it cannot be written or
// forced to the disk: then before any seed file is written, and the result file is not
// marked read-only. Once the seed file is in place the result file is no longer watched for
// removal.
// REQUIRES: the report is complete on io.file1; the passes have run (pass counts and seed
// sets set).
void writeSeedFileAndClose(const WritableRunRecords& run, text::Channels& io);

}  // namespace alocare::output
