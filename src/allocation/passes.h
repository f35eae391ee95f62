// The allocation passes and the coverage analysis: the group is split into up to three
// consecutive passes of at most problemCount students each, every pass is drawn with
// drawProblems and its rows go to the result file as soon as it is drawn; then the report
// lists the problems that nobody of pass 1 received and the pairs of students of consecutive
// passes (1 and 2, 2 and 3; never 1 and 3) who received the same problem.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "allocation/problem_draw.h"
#include "output/report.h"
#include "run/run_state.h"
#include "text/channel.h"

namespace alocare::shell {
class Shell;
}

namespace alocare::allocation {

struct PassSizes {
  std::int32_t pass1 = 0;
  std::int32_t pass2 = 0;
  std::int32_t pass3 = 0;

  friend bool operator==(const PassSizes&, const PassSizes&) = default;
};

// Returns the pass sizes for `studentCount` students and `problemCount` problems: all of them
// in pass 1 while they fit the range (T <= N); else N in pass 1 and the rest in pass 2 while
// that fits (T <= 2N); else N, N and T - 2N.
PassSizes passSizes(std::int32_t studentCount, std::int32_t problemCount);

// The one limit on a group's size: a pass gives pairwise different problems, so it serves at
// most as many students as the range has problems, and a run has three passes at most. When
// studentCount is above 3 x N, N being the problem count of `range` (0 when it is reversed),
// throws ErrorStop "Grupa refuzata: T studenti depasesc de trei ori numarul de probleme (N) al
// intervalului S-E; alegeti un interval mai mare.".
void refuseGroupBeyondThreePasses(std::int32_t studentCount, ProblemRange range);

// Returns, in ascending order, the problems firstProblem..lastProblem whose problemTaken mark
// is not set.
std::vector<std::int32_t> unallocatedProblems(const run::RunState& run);

// Returns one row per pair (i, j) with earlier[i] == later[j], i ascending and for each i the
// j ascending; the students are numbered earlierFirstStudent + i and laterFirstStudent + j.
// Takes time proportional to the sizes of both lists and the rows returned (one hash look-up
// per value), not to the product of the sizes.
std::vector<output::DuplicateRow> findDuplicates(std::span<const std::int32_t> earlier,
                                                 std::int32_t earlierFirstStudent,
                                                 std::span<const std::int32_t> later,
                                                 std::int32_t laterFirstStudent);

// Allocates the whole group. Sets pass1Count..pass3Count; draws each pass with drawProblems
// into seeds1..3, fileSeeds1..3 (re-allocation only) and pass1Problems..pass3Problems (each
// resized to its pass size; passes 2 and 3 only when their size is above 0, pass 1 always,
// even for 0 students, so that it still seeds and, in a re-allocation, reads the first seed
// group). Sets problemTaken for every problem of pass 1. Writes to io.file1: the rows of
// pass 1; the unallocated section (the list when T < N, " Probleme ne-alocate: 0" when
// T = N, nothing when T > N); the rows of passes 2 and 3; the duplicate sections when pass 2
// ran (the second, after an empty line, only when pass 3 ran). The draws write their progress
// lines to io.console and, in a re-allocation, read the seed groups from io.file2 in pass
// order.
// Throws ErrorStop, before anything is drawn or written, for a group that
// refuseGroupBeyondThreePasses refuses (the console dialogue has refused it already in a run);
// a missing seed group ends the run at the pass that needs it, after the rows of the passes
// before it.
// REQUIRES: the header and table heading are written; problemTaken has problemCount entries,
// all false; studentNames holds studentCount names when hasGroupFile.
void allocateGroup(run::RunState& run, text::Channels& io, shell::Shell& shell);

}  // namespace alocare::allocation
