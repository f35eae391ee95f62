// The allocation passes and the coverage analysis: the group is split into up to three
// consecutive passes of at most problemCount students each, every pass is drawn with
// drawProblems; the coverage analysis finds the problems that nobody of pass 1 received and
// the pairs of students of consecutive passes (1 and 2, 2 and 3; never 1 and 3) who received
// the same problem. The run's pass loop (run/allocate_group.h) calls these and the report.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "allocation/pass_record.h"
#include "allocation/problem_draw.h"
#include "allocation/task.h"
#include "text/channel.h"

namespace alocare::shell {
class Shell;
}

namespace alocare::allocation {

// One row of a duplicate section: two students of consecutive passes who received the same
// problem, the earlier student first.
struct DuplicateRow {
  std::int32_t earlierStudent = 0;
  std::int32_t laterStudent = 0;
  std::int32_t problem = 0;

  friend bool operator==(const DuplicateRow&, const DuplicateRow&) = default;
};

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
std::vector<std::int32_t> unallocatedProblems(const Task& task);

// Returns one row per pair (i, j) with earlier[i] == later[j], i ascending and for each i the
// j ascending; the students are numbered earlierFirstStudent + i and laterFirstStudent + j.
// Takes time proportional to the sizes of both lists and the rows returned (one hash look-up
// per value), not to the product of the sizes.
std::vector<DuplicateRow> findDuplicates(std::span<const std::int32_t> earlier,
                                                 std::int32_t earlierFirstStudent,
                                                 std::span<const std::int32_t> later,
                                                 std::int32_t laterFirstStudent);

// Draws one pass of pass.count students with drawProblems: pass.problems is resized to the
// count (0 when it is below 1) and filled; pass.seeds receives the pair in force when the draw
// starts and, in a re-allocation, pass.fileSeeds the pair read from io.file2.
void drawPass(const Task& task, text::Channels& io, shell::Shell& shell, Pass& pass);

}  // namespace alocare::allocation
