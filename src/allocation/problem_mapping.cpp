#include "allocation/problem_mapping.h"

#include "allocation/float_rounding.h"

namespace alocare::allocation {

namespace {

constexpr std::int32_t kLargestExactPassSize = 1 << 24;

// The mapping's arithmetic is binding: x = u * w is rounded to float before it is rounded to
// an integer. Float arithmetic does not give that on every machine: an x87 build keeps u * w in
// 64-bit precision, so that 0.849999964f * 10 = 8.49999964... stays below the half where float
// rounding reaches exactly 8.5, and gives another problem number. So both roundings are done
// on integers here.
//
// u = a * 2^e with an integer a of at most 24 bits (valueOfFloatBits), and w = n rounded to
// float is b * 2^f likewise (exact for n < 2^24). Their product a * b < 2^48 is exact in 64-bit
// arithmetic, so x = roundToFloatBits(a * b, e + f) is the single rounding of the exact
// product to the nearest float, ties to even: the float product of IEEE 754 single precision.
std::uint32_t productBits(float u, std::int32_t passSize) {
  const ScaledInteger factor = valueOfFloatBits(bitsOfFloat(u));
  // Every pass size from 0 to 2^24 is a float as it stands (b = n, f = 0): its product needs
  // no rounding of n first. This is the path of every real pass, thousands of times a run.
  if (passSize >= 0 && passSize <= kLargestExactPassSize) {
    return roundToFloatBits(factor.significand * static_cast<std::uint64_t>(passSize),
                            factor.exponent);
  }
  const ScaledInteger width =
      valueOfFloatBits(roundToFloatBits(static_cast<std::uint64_t>(passSize), 0));
  return roundToFloatBits(factor.significand * width.significand,
                          factor.exponent + width.exponent);
}

// k = x rounded to the nearest integer, halves going up, for x = c * 2^g with c <= 2^24 (a
// float's significand, or one that rounding carried into a 25th bit). For g >= 0, x is the
// integer c * 2^g (below 2^31 here). For g < 0, x = c / 2^-g, and floor(x + 1/2) =
// floor((c + 2^(-g - 1)) / 2^-g): the sum and the shift are exact. For g <= -26, x <= 2^24 *
// 2^-26 = 1/4 and k = 0 (this also keeps the shifts below 64 bits); at g = -25 a carried
// c = 2^24 is exactly 1/2 and rounds up to 1.
std::int64_t roundHalfUp(ScaledInteger x) {
  if (x.exponent >= 0) return static_cast<std::int64_t>(x.significand << x.exponent);
  const int shift = -x.exponent;
  if (shift >= 26) return 0;
  return static_cast<std::int64_t>((x.significand + (std::uint64_t{1} << (shift - 1))) >> shift);
}

}  // namespace

std::int64_t problemCount(ProblemRange range) {
  return std::int64_t{range.last} - std::int64_t{range.first} + 1;
}

float scaleToPass(float u, std::int32_t passSize) {
  return floatOfBits(productBits(u, passSize));
}

std::int32_t mapToProblem(float u, std::int32_t passSize, ProblemRange range) {
  std::int64_t k;
  if (passSize >= 0 && passSize <= kLargestExactPassSize) {
    // Every real pass: the exact product rounded once, then k, without putting x together
    // into a float's bits and taking it apart again.
    const ScaledInteger factor = valueOfFloatBits(bitsOfFloat(u));
    k = roundHalfUp(roundToFloat(factor.significand * static_cast<std::uint64_t>(passSize),
                                 factor.exponent));
  } else {
    k = roundHalfUp(valueOfFloatBits(productBits(u, passSize)));
  }
  // 64-bit sums: first + k and last - first overflow for ranges near the 32-bit limits.
  const std::int64_t first = range.first;
  const std::int64_t last = range.last;
  std::int64_t p = first + k;
  if (p > last) p -= last - first;  // last - first, not the count: last + 1 becomes first + 1
  if (p > last) p = first;          // only a range of one problem gets here
  return static_cast<std::int32_t>(p);
}

}  // namespace alocare::allocation
