#include "allocation/passes.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "allocation/problem_draw.h"
#include "allocation/problem_mapping.h"
#include "text/error_stop.h"

namespace alocare::allocation {

namespace {

// A run has three passes at most: see refuseGroupBeyondThreePasses.
constexpr std::int64_t kMaxPasses = 3;

}  // namespace

void drawPass(const Task& task, text::Channels& io, shell::Shell& shell, Pass& pass) {
  pass.problems.assign(static_cast<std::size_t>(std::max(pass.count, 0)), 0);
  drawProblems(io, shell, {task.firstProblem, task.lastProblem}, task.newAllocation, pass.seeds,
               pass.fileSeeds, pass.count, pass.problems);
}

void refuseGroupBeyondThreePasses(std::int32_t studentCount, ProblemRange range) {
  const std::int64_t problems = std::max<std::int64_t>(0, problemCount(range));
  if (studentCount <= kMaxPasses * problems) return;
  text::throwRefusal("Grupa refuzata", std::to_string(studentCount) +
                                            " studenti depasesc de trei ori numarul de probleme (" +
                                            std::to_string(problems) + ") al intervalului " +
                                            std::to_string(range.first) + "-" +
                                            std::to_string(range.last) +
                                            "; alegeti un interval mai mare");
}

PassSizes passSizes(std::int32_t studentCount, std::int32_t problemCount) {
  // Widened: 2 * problemCount must not wrap for the largest ranges.
  const std::int64_t students = studentCount;
  const std::int64_t problems = problemCount;
  if (students <= problems) return {studentCount, 0, 0};
  if (students <= 2 * problems) return {problemCount, studentCount - problemCount, 0};
  return {problemCount, problemCount, static_cast<std::int32_t>(students - 2 * problems)};
}

std::vector<std::int32_t> unallocatedProblems(const Task& task) {
  std::vector<std::int32_t> problems;
  // Counted by the offset from the first problem: a counter of the problem itself would step
  // past the largest 32-bit value when the range ends there.
  for (std::size_t offset = 0; offset < task.problemTaken.size(); ++offset) {
    if (!task.problemTaken[offset]) {
      const std::int64_t problem = task.firstProblem + static_cast<std::int64_t>(offset);
      problems.push_back(static_cast<std::int32_t>(problem));
    }
  }
  return problems;
}

// The plain comparison of every pair costs |earlier| x |later| (a million for two full passes
// of 1000). Here each value of `later` is looked up once: the positions of `later` are chained
// per value in ascending order (`next`), and a small open-addressing table maps each value to
// its chain's first position. Walking earlier[i] ascending and its chain ascending gives the
// rows in the pair order of the plain comparison, for the cost of the two lists and the rows.
std::vector<DuplicateRow> findDuplicates(std::span<const std::int32_t> earlier,
                                                 std::int32_t earlierFirstStudent,
                                                 std::span<const std::int32_t> later,
                                                 std::int32_t laterFirstStudent) {
  std::vector<DuplicateRow> rows;
  if (earlier.empty() || later.empty()) return rows;

  constexpr std::int32_t kNone = -1;
  // A power of two at least twice the values to hold: the table stays at most half full, so a
  // look-up probes about two slots. The slot of a value is the top bits of its product with
  // 2^32 / phi (Fibonacci hashing), which spreads runs of neighbouring problem numbers evenly.
  int shift = 32;
  std::size_t slotCount = 1;
  while (slotCount < 2 * later.size()) {
    slotCount *= 2;
    --shift;
  }
  const std::size_t mask = slotCount - 1;
  // `later` is not empty, so there are at least two slots and the shift is below 32.
  auto slotOf = [&](std::int32_t value) {
    return static_cast<std::size_t>((static_cast<std::uint32_t>(value) * 2654435769u) >> shift);
  };
  std::vector<std::int32_t> slotValue(slotCount);
  std::vector<std::int32_t> slotFirst(slotCount, kNone);  // kNone: the slot is free
  // The slot that holds `value`, or the free slot where it belongs.
  auto find = [&](std::int32_t value) {
    std::size_t slot = slotOf(value);
    while (slotFirst[slot] != kNone && slotValue[slot] != value) slot = (slot + 1) & mask;
    return slot;
  };

  // Linking from the back leaves every chain in ascending order.
  std::vector<std::int32_t> next(later.size());
  for (std::size_t j = later.size(); j-- > 0;) {
    const std::size_t slot = find(later[j]);
    next[j] = slotFirst[slot];
    slotValue[slot] = later[j];
    slotFirst[slot] = static_cast<std::int32_t>(j);
  }

  for (std::size_t i = 0; i < earlier.size(); ++i) {
    for (std::int32_t j = slotFirst[find(earlier[i])]; j != kNone;
         j = next[static_cast<std::size_t>(j)]) {
      rows.push_back({earlierFirstStudent + static_cast<std::int32_t>(i), laterFirstStudent + j,
                      earlier[i]});
    }
  }
  return rows;
}

}  // namespace alocare::allocation
