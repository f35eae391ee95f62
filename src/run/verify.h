// The check of a published allocation, `alocare --verify REZ [DAT] [--student N]`: replays a
// result file's passes from its seed file exactly as a re-allocation does, renders the report
// again (in memory) and compares the two byte for byte, the date line aside; and the account of
// one student's draw. It reads two files and writes none.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "allocation/generator.h"
#include "allocation/repeat_removal.h"
#include "output/result_file_reader.h"
#include "run/run_state.h"

namespace alocare::run {

// Exit statuses of --verify (2, a wrong command line, is kUsageStatus).
inline constexpr int kVerifyMatchStatus = 0;       // the file is what its seeds produce
inline constexpr int kVerifyMismatchStatus = 3;    // it differs
inline constexpr int kVerifyUnreadableStatus = 4;  // a file cannot be read, or is no such file

// One line where the rendered report and the file differ; a missing line is empty and marked.
struct LineDifference {
  std::int32_t line = 0;  // from 1
  std::string expected;   // with its line end
  std::string found;
  bool expectedMissing = false;  // the file has more lines than the report
  bool foundMissing = false;     // the file ends before the report
  // What was expected, in words, where the line is not compared byte for byte (the date
  // line's shape); empty otherwise.
  std::string expectedShape;
};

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

// Returns every line in which `found` differs from `expected`, byte for byte with line ends;
// line `dateLine` (from 1), when both have it, is compared by its shape alone: a real date and
// time as the report writes them (output::isDateLine), and the same line end.
std::vector<LineDifference> differingLines(std::string_view expected, std::string_view found,
                                           std::int32_t dateLine);

// The verdict: on a match one line naming both files and what was checked; otherwise a line
// that says so and, for at most `shownLines` differences, the line number, the expected and
// the found text. Lines end in '\n'.
std::string verdictText(const Verification& verification, std::size_t shownLines);

// How one student's problem came about.
struct StudentTrace {
  std::int32_t student = 0;
  std::int32_t pass = 0;          // 1, 2 or 3
  std::int32_t passFirst = 0;     // the pass's first and last student
  std::int32_t passLast = 0;
  allocation::SeedSet seeds{};    // the pair the pass started drawing from
  float real = 0.0F;              // the real drawn for the student's position
  std::int32_t number = 0;        // what it maps to
  std::vector<allocation::Redraw> redraws;  // those that replaced the student's number
  std::int32_t finalNumber = 0;
};

// Replays the pass of `student` (from 1) from its kept seed pair and records its draw.
// REQUIRES: the passes of `run` have been replayed; 1 <= student <= run.studentCount.
StudentTrace traceStudent(const RunState& run, std::int32_t student);

// The explanation in a few lines ending in '\n'; reals with 9 significant digits.
std::string traceText(const StudentTrace& trace);

// The command: `args` are the arguments after --verify (REZ [DAT] [--student N]). Writes the
// verdict (and the explanation) to `out`, a wrong command line to `err`, and returns
// kVerifyMatchStatus, kVerifyMismatchStatus or kUsageStatus. Throws ErrorStop as
// verifyResultFile does; main ends with kVerifyUnreadableStatus then.
int runVerifyCommand(std::span<char* const> args, std::FILE* out, std::FILE* err);

}  // namespace alocare::run
