// The allocation's arithmetic as plain float expressions, the way a build that evaluates float
// as float computes it: the reference the integer arithmetic of the allocation is checked
// against. Every rounded result is stored in a volatile float, which rounds it to float even
// where the compiler keeps wider intermediate values (x87), so the reference holds in every
// build of the tests. A build that evaluates float as float (FLT_EVAL_METHOD 0) needs no such
// store, and the exhaustive sweeps run faster without.
#pragma once

#include <bit>
#include <cfloat>
#include <cstdint>

#include "allocation/problem_draw.h"

namespace alocare::allocation::reference {

inline std::uint32_t bitsOf(float value) { return std::bit_cast<std::uint32_t>(value); }

// z * 2^-31 rounded to float: the conversion rounds, the scaling by a power of two is exact.
inline float real(std::int32_t z) {
  if constexpr (FLT_EVAL_METHOD == 0) return static_cast<float>(z) * 0x1p-31f;
  volatile float converted = static_cast<float>(z);
  volatile float scaled = converted * 0x1p-31f;
  return scaled;
}

// u * n, with n converted to float, the product rounded to float.
inline float product(float u, std::int32_t passSize) {
  volatile float width = static_cast<float>(passSize);
  volatile float x = u * width;
  return x;
}

// The number k of a range's first problem onwards, as the rule states it: a number inside the
// range stays; the number one past its end becomes the range's second number; in a range of
// one problem every number is that problem. A pass never holds more students than the range
// has problems, so k never lies further out (0 is returned then, which no test range holds).
inline std::int32_t numberInRange(std::int64_t k, ProblemRange range) {
  const std::int64_t span = std::int64_t{range.last} - range.first;  // problems - 1
  if (k <= span) return static_cast<std::int32_t>(range.first + k);
  if (span == 0) return range.first;
  if (k == span + 1) return static_cast<std::int32_t>(range.first + std::int64_t{1});
  return 0;
}

// The problem number of u: x rounded half up by its floor and fraction (both exact in float),
// then placed in the range.
inline std::int32_t problem(float u, std::int32_t passSize, ProblemRange range) {
  const float x = product(u, passSize);
  auto k = static_cast<std::int64_t>(x);
  volatile float fraction = x - static_cast<float>(k);
  if (fraction >= 0.5f) ++k;
  return numberInRange(k, range);
}

// The real of the generator equal to u, for u in [2^-7, 1): such a float is a multiple of
// 2^-31, z = u * 2^31 exactly.
inline std::int32_t combinedOf(float u) {
  return static_cast<std::int32_t>(static_cast<double>(u) * 0x1p31);
}

// The greatest float u with u * n below the half k + 1/2, for n < 2^24: the candidates whose
// float product can round up onto the half while the exact product lies below it. u * n is
// exact in double (24 + 24 bits), so the comparisons are exact.
inline float greatestBelowHalf(std::int32_t passSize, std::int32_t k) {
  const double half = k + 0.5;
  volatile float u = static_cast<float>(half / passSize);
  while (static_cast<double>(u) * passSize >= half) u = std::bit_cast<float>(bitsOf(u) - 1);
  for (;;) {
    const float above = std::bit_cast<float>(bitsOf(u) + 1);
    if (static_cast<double>(above) * passSize >= half) return u;
    u = above;
  }
}

}  // namespace alocare::allocation::reference
