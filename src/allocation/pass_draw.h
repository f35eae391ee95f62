// The draw of one pass's numbers from the seed pair in force, the deterministic half of the
// problem draw (problem_draw.h): the same pair, pass size and range give the same numbers on
// every machine. The run's passes, the replay of --verify and the account of one student's
// draw all draw through here.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "allocation/problem_draw.h"
#include "allocation/repeat_removal.h"

namespace alocare::allocation {

// How a pass's numbers came about: the real drawn for each position, in order, and the
// redraws of the repeat removal.
struct PassDraw {
  std::vector<float> reals;
  std::vector<Redraw> redraws;
};

// The draw of one pass from the seed pair in force: a real for each of the passSize positions
// in order, each mapped to its problem, then the repeats removed (repeat_removal.h). When
// `account` is given it receives the reals and the redraws.
// REQUIRES: numbers.size() == max(passSize, 0); passSize <= the range's problem count.
void drawPassNumbers(ProblemRange range, std::int32_t passSize, std::span<std::int32_t> numbers,
                     PassDraw* account = nullptr);

}  // namespace alocare::allocation
