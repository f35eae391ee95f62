// The replay of --verify: reads a published result file and its seed file, replays the passes
// from the seed groups exactly as a re-allocation does, renders the report again (in memory)
// through the run's own steps and report writer, and compares the two (line_diff.h). It reads
// two files and writes none.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "output/result_file_reader.h"
#include "run/line_diff.h"
#include "run/run_state.h"

namespace alocare::run {

// The outcome of a check.
struct Verification {
  std::string resultFile;
  std::string seedFile;
  output::ReadReport report;
  RunState run;                // the replayed run: pass counts, seeds, problems
  std::string renderedReport;  // the report the seeds produce, line ends included
  std::int32_t dateLine = 0;   // the line of the date in renderedReport, from 1
  std::vector<LineDifference> differences;
};

// Returns the path of the seed file of the result file at `resultFile`: the seed file name
// that the run derives from the result file's name (see seedFileNameOf), in the same folder.
// Throws ErrorStop when the name does not have the shape the program gives its result files.
std::string seedFilePathFor(const std::string& resultFile);

// Reads `resultFile` and `seedFile` (when empty, the seed file seedFilePathFor names, once the
// result file has been read), replays the passes from the seed groups, renders the report
// through the report writer itself with the names, the group, the examination and set numbers
// read from the file (made into the run's texts by the run's own steps), and compares. Throws
// ErrorStop when either file cannot be opened or read (a folder, a pipe or a device among
// them; a missing result file is named as such, before its name is looked at), when the
// result file's name does not have the shape seedFilePathFor needs and no seed file is given,
// when the result file is larger than any result file, does not have a result file's header,
// or holds counts that no run can have or that the file does not hold (a range of more than
// five characters, more students than three times the range's problems, a student count
// other than the rows of its table), checked before anything is sized by them; and when the
// seed file lacks a group a pass needs or holds a value that is not an integer (the message
// names the file and its line).
Verification verifyResultFile(const std::string& resultFile, const std::string& seedFile = {});

}  // namespace alocare::run
