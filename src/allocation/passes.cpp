#include "allocation/passes.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "allocation/problem_draw.h"
#include "text/error_stop.h"

namespace alocare::allocation {

namespace {

// A pass gives pairwise different problems, so it serves at most problemCount students, and
// the run has three passes at most.
constexpr std::int64_t kMaxPasses = 3;

void refuseOversizedGroup(const run::RunState& run) {
  const std::int64_t capacity =
      std::max<std::int64_t>(0, kMaxPasses * std::int64_t{run.problemCount});
  if (run.studentCount <= capacity) return;
  throw text::ErrorStop("Eroare: prea multi studenti (" + std::to_string(run.studentCount) +
                        ") pentru domeniul " + std::to_string(run.firstProblem) + "-" +
                        std::to_string(run.lastProblem) + ": cel mult " +
                        std::to_string(capacity) + ".");
}

// Draws one pass of `size` students into `problems`.
void drawPass(run::RunState& run, text::Channels& io, shell::Shell& shell, std::int32_t size,
              SeedSet& seeds, SeedSet& fileSeeds, std::vector<std::int32_t>& problems) {
  problems.assign(static_cast<std::size_t>(std::max(size, 0)), 0);
  drawProblems(io, shell, {run.firstProblem, run.lastProblem}, run.newAllocation, seeds,
               fileSeeds, size, problems);
}

}  // namespace

PassSizes passSizes(std::int32_t studentCount, std::int32_t problemCount) {
  // Widened: 2 * problemCount must not wrap for the largest ranges.
  const std::int64_t students = studentCount;
  const std::int64_t problems = problemCount;
  if (students <= problems) return {studentCount, 0, 0};
  if (students <= 2 * problems) return {problemCount, studentCount - problemCount, 0};
  return {problemCount, problemCount, static_cast<std::int32_t>(students - 2 * problems)};
}

std::vector<std::int32_t> unallocatedProblems(const run::RunState& run) {
  std::vector<std::int32_t> problems;
  for (std::int32_t p = run.firstProblem; p <= run.lastProblem; ++p) {
    if (!run.problemTaken[static_cast<std::size_t>(p - run.firstProblem)]) problems.push_back(p);
  }
  return problems;
}

std::vector<output::DuplicateRow> findDuplicates(std::span<const std::int32_t> earlier,
                                                 std::int32_t earlierFirstStudent,
                                                 std::span<const std::int32_t> later,
                                                 std::int32_t laterFirstStudent) {
  std::vector<output::DuplicateRow> rows;
  for (std::size_t i = 0; i < earlier.size(); ++i) {
    for (std::size_t j = 0; j < later.size(); ++j) {
      if (earlier[i] == later[j]) {
        rows.push_back({earlierFirstStudent + static_cast<std::int32_t>(i),
                        laterFirstStudent + static_cast<std::int32_t>(j), earlier[i]});
      }
    }
  }
  return rows;
}

void allocateGroup(run::RunState& run, text::Channels& io, shell::Shell& shell) {
  refuseOversizedGroup(run);
  const PassSizes sizes = passSizes(run.studentCount, run.problemCount);
  run.pass1Count = sizes.pass1;
  run.pass2Count = sizes.pass2;
  run.pass3Count = sizes.pass3;
  const std::int32_t pass2First = run.pass1Count + 1;
  const std::int32_t pass3First = run.pass1Count + run.pass2Count + 1;

  drawPass(run, io, shell, run.pass1Count, run.seeds1, run.fileSeeds1, run.pass1Problems);
  output::writeRows(run, io.file1, 1, run.pass1Problems);
  for (const std::int32_t problem : run.pass1Problems) {
    run.problemTaken[static_cast<std::size_t>(problem - run.firstProblem)] = true;
  }

  if (run.studentCount < run.problemCount) {
    output::writeUnallocatedList(io.file1, unallocatedProblems(run));
  } else if (run.studentCount == run.problemCount) {
    output::writeNoUnallocatedProblems(io.file1);
  }

  if (run.pass2Count > 0) {
    drawPass(run, io, shell, run.pass2Count, run.seeds2, run.fileSeeds2, run.pass2Problems);
    output::writeRows(run, io.file1, pass2First, run.pass2Problems);
  }
  if (run.pass3Count > 0) {
    drawPass(run, io, shell, run.pass3Count, run.seeds3, run.fileSeeds3, run.pass3Problems);
    output::writeRows(run, io.file1, pass3First, run.pass3Problems);
  }

  if (run.pass2Count > 0) {
    output::writeDuplicateHeading(io.file1);
    output::writeDuplicateList(
        io.file1, findDuplicates(run.pass1Problems, 1, run.pass2Problems, pass2First));
    if (run.pass3Count > 0) {
      output::writeDuplicateListGap(io.file1);
      output::writeDuplicateList(io.file1, findDuplicates(run.pass2Problems, pass2First,
                                                          run.pass3Problems, pass3First));
    }
  }
}

}  // namespace alocare::allocation
