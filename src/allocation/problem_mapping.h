// The mapping of a real of the generator onto a problem number of the range, for a pass of a
// given size. Every number of a pass, first draw or redraw, goes through these same
// single-precision steps, so a seed pair replays to the same numbers on every machine.
#pragma once

#include <cstdint>

#include "allocation/problem_draw.h"

namespace alocare::allocation {

// Returns how many problems `range` holds, last - first + 1 (0 or less when last < first),
// computed without overflow.
std::int64_t problemCount(ProblemRange range);

// Returns x = u * w, w being passSize rounded to float (exact below 2^24), the product rounded
// to float (nearest, ties to even). The roundings are done on integers: the same bits on every
// machine, whatever the compiler's float evaluation.
// REQUIRES: u is 0 or a normal float below 1; passSize >= 0.
float scaleToPass(float u, std::int32_t passSize);

// Returns the problem number of the real `u` in a pass of `passSize` numbers: k = x rounded to
// the nearest integer with halves going up (x from scaleToPass), p = first + k; a p past the
// end is brought back by last - first (so last + 1 becomes first + 1), and one still past the
// end becomes first. The result lies in [first, min(last, first + passSize)].
// REQUIRES: 0 < u < 1; passSize >= 0; range.first <= range.last.
std::int32_t mapToProblem(float u, std::int32_t passSize, ProblemRange range);

}  // namespace alocare::allocation
