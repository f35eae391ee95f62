#include "allocation/problem_mapping.h"

#include <cfloat>

namespace alocare::allocation {

// The mapping's rounding is binding: x = u * w must be rounded to float before it is rounded
// to an integer. An evaluation in wider precision (x87) would keep products such as
// 0.849999964f * 10 = 8.49999964... below the half where float arithmetic gives exactly 8.5,
// and so give other problem numbers. Only builds that evaluate float as float can replay
// seed files.
static_assert(FLT_EVAL_METHOD == 0, "float expressions must be evaluated in float precision");

std::int64_t problemCount(ProblemRange range) {
  return std::int64_t{range.last} - std::int64_t{range.first} + 1;
}

float scaleToPass(float u, std::int32_t passSize) {
  // w is exact for every pass size below 2^24; the product is rounded once, to float.
  const auto w = static_cast<float>(passSize);
  return u * w;
}

std::int32_t mapToProblem(float u, std::int32_t passSize, ProblemRange range) {
  const float x = scaleToPass(u, passSize);
  // 0 <= x < 2^31, so the truncation is the floor. x - floor(x) is exact in float: for x < 1
  // it is x itself, and for x >= 1 floor(x) lies within a factor of two of x (Sterbenz).
  auto k = static_cast<std::int32_t>(x);
  if (x - static_cast<float>(k) >= 0.5f) ++k;
  // 64-bit sums: first + k and last - first overflow for ranges near the 32-bit limits.
  const std::int64_t first = range.first;
  const std::int64_t last = range.last;
  std::int64_t p = first + k;
  if (p > last) p -= last - first;  // last - first, not the count: last + 1 becomes first + 1
  if (p > last) p = first;          // only a range of one problem gets here
  return static_cast<std::int32_t>(p);
}

}  // namespace alocare::allocation
