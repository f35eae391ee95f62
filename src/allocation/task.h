// The task record: the answers of the console dialogue (examination, set, range) and the values
// made from them, with the marks of the problems pass 1 gave out. The dialogue fills it; the
// passes, the report and the file names read it. Integers are 32-bit; problemTaken is indexed
// by p - firstProblem for the problems firstProblem..lastProblem.
#pragma once

#include <cstdint>
#include <vector>

#include "text/fixed_text.h"

namespace alocare::allocation {

struct Task {
  std::int32_t examNumber = 0;
  text::FixedText<1> examDigit;
  std::int32_t setNumber = 0;
  std::int32_t firstProblem = 0;
  std::int32_t lastProblem = 0;
  std::int32_t firstDigits = 0;
  std::int32_t lastDigits = 0;
  text::FixedText<5> rangeText;
  std::int32_t rangeTextLength = 0;
  std::int32_t problemCount = 0;
  std::int32_t countDigits = 0;
  std::vector<bool> problemTaken;
  // A new allocation draws fresh seeds; a re-allocation reads them from a seed file.
  bool newAllocation = true;
};

}  // namespace alocare::allocation
