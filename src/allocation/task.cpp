/*
 * Sets a Task's range values in two steps: setRangeText stores the range and the digit widths of
 * its ends, and setProblemCount then uses those widths to write the range text, so it must come
 * second; it also sizes problemTaken from the count.
 */
#include "allocation/task.h"

#include "allocation/problem_mapping.h"
#include "text/digit_count.h"
#include "text/record_io.h"

namespace alocare::allocation {

void setRangeText(Task& task, std::int32_t first, std::int32_t last) {
  task.firstProblem = first;
  task.lastProblem = last;
  task.firstDigits = text::digitCount(first);
  task.lastDigits = text::digitCount(last);
  // The 1 is the dash: 1-30 gives 1 + 1 + 2 = 4.
  task.rangeTextLength = task.firstDigits + 1 + task.lastDigits;
}

void setProblemCount(Task& task) {
  text::writeToText(task.rangeText, text::layout("(I{firstDigits}, A1, I{lastDigits})"),
                    {task.firstProblem, "-", task.lastProblem},
                    {task.firstDigits, task.lastDigits});
  task.problemCount =
      static_cast<std::int32_t>(problemCount({task.firstProblem, task.lastProblem}));
  task.countDigits = text::digitCount(task.problemCount);
  task.problemTaken.assign(static_cast<std::size_t>(task.problemCount), false);
}

}  // namespace alocare::allocation
