// The removal of repeats as a plain scan, kept as the reference that removeRepeats must match
// result for result and draw for draw: scan the pairs (i, j), i ascending and for each i the
// j > i ascending; at the first pair of equal numbers redraw the later one and begin the scan
// again at the first pair; stop when a whole scan finds no equal pair. Its cost grows with
// the square of the pass size for every redraw, which is why the program does not use it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "allocation/generator.h"
#include "allocation/problem_draw.h"
#include "allocation/problem_mapping.h"
#include "allocation/repeat_removal.h"

namespace alocare::testing {

// Same contract as allocation::removeRepeats, recording every redraw as the recording
// removeRepeats does; returns the number of reals drawn.
inline std::int32_t literalRemoveRepeats(allocation::ProblemRange range,
                                         std::span<std::int32_t> numbers,
                                         std::vector<allocation::Redraw>& redraws) {
  const auto passSize = static_cast<std::int32_t>(numbers.size());
  std::int32_t draws = 0;
  bool found = true;
  while (found) {
    found = false;
    for (std::size_t i = 0; i + 1 < numbers.size() && !found; ++i) {
      for (std::size_t j = i + 1; j < numbers.size(); ++j) {
        if (numbers[i] == numbers[j]) {
          const float real = allocation::drawUniform();
          numbers[j] = allocation::mapToProblem(real, passSize, range);
          redraws.push_back({static_cast<std::int32_t>(j), real, numbers[j]});
          ++draws;
          found = true;
          break;
        }
      }
    }
  }
  return draws;
}

// Same contract as allocation::removeRepeats; returns the number of reals drawn.
inline std::int32_t literalRemoveRepeats(allocation::ProblemRange range,
                                         std::span<std::int32_t> numbers) {
  std::vector<allocation::Redraw> redraws;
  return literalRemoveRepeats(range, numbers, redraws);
}

}  // namespace alocare::testing
