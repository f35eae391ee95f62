// The seed file: the seed pair with which each allocation pass of the run started drawing,
// so that a later re-allocation can replay the same allocation; and the closing of the run's
// two output files.
//
// Format: records ended by CR LF, one seed group per pass that ran, in pass order (group 1
// always, group 2 when pass2Count > 0, group 3 when pass3Count > 0). A group is its label
// record ' seed_k:' (layout (A)) and its value record, the pair in two fields of 12 columns
// (layout ({seed count}I)): 36 bytes per group with the line ends.
//
// Reading back (done by drawProblems in a re-allocation): each pass reads one list-directed
// text value (the label, not checked) and then two list-directed integers, so the groups are
// taken by position: the k-th pair belongs to pass k whatever its label says, values may be
// split over lines or separated by commas, and a file with fewer groups than the run has
// passes ends the run with an input error at the pass that finds none.
#pragma once

#include <string>
#include <string_view>

#include "run/run_state.h"
#include "text/channel.h"

namespace alocare::output {

// Returns the seed file's name for the run's result file: "Seed_", examDigit, " (", the first
// rangeTextLength characters of rangeText, ") ", the group part, ".dat". The group part is the
// part of resultFileName (up to its first NUL byte) from its first capital 'G' up to its first
// '.', so that a counter such as "[1]" is kept; it is empty when that '.' comes before the G.
// A name without any capital G takes the part after the range's ") " up to the first '.'
// instead (a group line "3112 anul II" still names its seed file after the group).
std::string seedFileNameFor(const run::RunState& run);

// The same rule from its pieces alone: "Seed_", examDigit, " (", rangeText, ") ", the group
// part of resultName (a name without directory or NUL byte), ".dat". So the seed file of a
// result file found on disk is named without the run that wrote it.
std::string seedFileNameFrom(std::string_view examDigit, std::string_view rangeText,
                             std::string_view resultName);

// Writes the seed file and closes both output files. Stores the seed file's name in
// run.seedFileName; forces the report on io.file1 to the disk; closes io.file2 (the chosen
// seed file of a re-allocation, fully read by now); writes the seed groups on io.file2 to a
// new temporary file in the current folder (the seed name + ".tmp", or ".tmp1" and on when
// that exists), forces it to the disk, closes it and renames it over the seed name, replacing
// an earlier seed file in one step, so that an interruption never leaves a truncated seed
// file. Then marks the result file read-only (its outcome is not checked), forces io.file1 to
// the disk and closes it. io.file2 holds nothing afterwards.
// Throws ErrorStop naming the file when the temporary file cannot be created, written, forced
// to the disk or renamed over the seed name: the temporary file is removed on the way out
// and the result file stays open as it stands, not read-only. Throws ErrorStop naming the
// result file when it cannot be written or forced to the disk: then before any seed file is
// written, and the result file is not marked read-only.
// REQUIRES: the report is complete on io.file1; the passes have run (pass counts and seed
// sets set).
void writeSeedFileAndClose(run::RunState& run, text::Channels& io);

}  // namespace alocare::output
