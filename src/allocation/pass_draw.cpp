#include "allocation/pass_draw.h"

#include "allocation/generator.h"
#include "allocation/problem_mapping.h"

namespace alocare::allocation {

void drawPassNumbers(ProblemRange range, std::int32_t passSize, std::span<std::int32_t> numbers,
                     PassDraw* account) {
  // All reals of the pass are drawn before any redraw; the mapping consumes none, so mapping
  // each as it is drawn keeps that order.
  for (std::int32_t& number : numbers) {
    const float real = drawUniform();
    if (account != nullptr) account->reals.push_back(real);
    number = mapToProblem(real, passSize, range);
  }
  if (account != nullptr) {
    removeRepeats(range, numbers, account->redraws);
  } else {
    removeRepeats(range, numbers);
  }
}

}  // namespace alocare::allocation
