// The task record: the answers of the console dialogue (examination, set, range) and the values
// made from them, with the marks of the problems pass 1 gave out. The dialogue fills it; the
// passes, the report and the file names read it. Integers are 32-bit; problemTaken is indexed
// by p - firstProblem for the problems firstProblem..lastProblem.
#pragma once

#include <cstdint>
#include <vector>

#include "text/fixed_text.h"

namespace alocare::allocation {

// The widest range text: "0-999", "-9-99". The file names have room for no more.
inline constexpr std::int32_t kLongestRangeText = 5;

struct Task {
  std::int32_t examNumber = 0;
  text::FixedText<1> examDigit;
  std::int32_t setNumber = 0;
  std::int32_t firstProblem = 0;
  std::int32_t lastProblem = 0;
  std::int32_t firstDigits = 0;
  std::int32_t lastDigits = 0;
  text::FixedText<kLongestRangeText> rangeText;
  std::int32_t rangeTextLength = 0;
  std::int32_t problemCount = 0;
  std::int32_t countDigits = 0;
  std::vector<bool> problemTaken;
  // A new allocation draws fresh seeds; a re-allocation reads them from a seed file.
  bool newAllocation = true;
};

// The columns of the range text first-last (firstDigits, lastDigits and rangeTextLength) set
// on `task`, with the range itself.
void setRangeText(Task& task, std::int32_t first, std::int32_t last);

// The rest of the range's values set on `task`: rangeText, problemCount and countDigits, and
// no problem taken yet. The run and --verify both take their range this way.
// REQUIRES: setRangeText was called, and rangeTextLength <= kLongestRangeText; first <= last.
void setProblemCount(Task& task);

}  // namespace alocare::allocation
