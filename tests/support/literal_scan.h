// The removal of repeats as a plain scan, kept as the reference that removeRepeats must match
// result for result and draw for draw: scan the pairs (i, j), i ascending and for each i the
// j > i ascending; at the first pair of equal numbers redraw the later one and begin the scan
// again at the first pair; stop when a whole scan finds no equal pair. Its cost grows with
// the square of the pass size for every redraw, which is why the program does not use it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "allocation/generator.h"
#include "allocation/problem_draw.h"
#include "allocation/problem_mapping.h"

namespace alocare::testing {

// Same contract as allocation::removeRepeats; returns the number of reals drawn.
inline std::int32_t literalRemoveRepeats(allocation::ProblemRange range,
                                         std::span<std::int32_t> numbers) {
  const auto passSize = static_cast<std::int32_t>(numbers.size());
  std::int32_t draws = 0;
  bool found = true;
  while (found) {
    found = false;
    for (std::size_t i = 0; i + 1 < numbers.size() && !found; ++i) {
      for (std::size_t j = i + 1; j < numbers.size(); ++j) {
        if (numbers[i] == numbers[j]) {
          numbers[j] = allocation::mapToProblem(allocation::drawUniform(), passSize, range);
          ++draws;
          found = true;
          break;
        }
      }
    }
  }
  return draws;
}

}  // namespace alocare::testing
