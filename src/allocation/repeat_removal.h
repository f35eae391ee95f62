// The removal of repeats of one pass: redraws numbers until no two are equal. The result and
// the reals it consumes are those of the plain scan that looks for the first pair (i, j),
// i < j in ascending order, with equal numbers, redraws the later one and starts again at the
// first pair; only the cost differs (tests/support/literal_scan.h keeps that scan).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "allocation/problem_draw.h"

namespace alocare::allocation {

// Makes the numbers of `numbers` pairwise different, in place: while two are equal, the later
// of the first equal pair takes the mapping (mapToProblem with passSize = numbers.size()) of
// the next drawUniform. Returns the number of reals drawn.
// REQUIRES: numbers.size() <= problemCount(range), below 2^31; each number lies in
// [range.first, min(range.last, range.first + numbers.size())], as the mapping gives them.
std::int32_t removeRepeats(ProblemRange range, std::span<std::int32_t> numbers);

// One redraw of the removal: the position (from 0) that took a new number, the real drawn for
// it and the number that real maps to.
struct Redraw {
  std::int32_t position = 0;
  float real = 0.0F;
  std::int32_t number = 0;

  friend bool operator==(const Redraw&, const Redraw&) = default;
};

// The same removal, with the same results and the same reals drawn, that also appends every
// redraw to `redraws`, in the order they happen: what explains a student's final number.
std::int32_t removeRepeats(ProblemRange range, std::span<std::int32_t> numbers,
                           std::vector<Redraw>& redraws);

}  // namespace alocare::allocation
