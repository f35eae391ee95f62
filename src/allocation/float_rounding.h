// Rounding to single precision in integer arithmetic. The allocation's reals must have the same
// bits on every machine, but how a float expression is evaluated is up to the compiler and the
// floating-point unit (x87 keeps products in 64-bit precision, -ffast-math reorders them). So
// the allocation's two roundings are done here, on integers, exactly as IEEE 754 single
// precision rounds to nearest, ties to even; floats are only taken apart and put together.
#pragma once

#include <bit>
#include <cstdint>

namespace alocare::allocation {

// The bits of a float, and the float of given bits: std::bit_cast, written with the compiler's
// builtin (GCC, Clang and MSVC all have it, constexpr too) because the C++ library of the
// WebAssembly build (Emscripten 3.1) lacks std::bit_cast itself.
constexpr std::uint32_t bitsOfFloat(float value) {
  return __builtin_bit_cast(std::uint32_t, value);
}
constexpr float floatOfBits(std::uint32_t bits) { return __builtin_bit_cast(float, bits); }

// A value as an integer times a power of two: significand * 2^exponent.
struct ScaledInteger {
  std::uint64_t significand;
  int exponent;
};

// Returns the bits of the float nearest to significand * 2^exponent, ties to even.
//
// A normal float is 1.f * 2^(b - 127): 23 fraction bits f below an 8-bit biased exponent b,
// with a significand of 24 bits whose leading 1 is not stored. A value whose highest set bit
// is bit w - 1 of `significand` lies in [2^(w - 1 + exponent), 2^(w + exponent)), so its
// biased exponent is b = w - 1 + exponent + 127 and its 24 leading bits are `significand`
// shifted right by w - 24 (left when w < 24, which is exact). Of the bits shifted out, more
// than half of the last kept bit's weight rounds up, less rounds down, and exactly half rounds
// to the even neighbour. The rounded significand r then lies in [2^23, 2^24]; the float's bits
// are (b - 1) * 2^23 + r: the leading 1 of r adds the 1 back into the exponent field, and an r
// of 2^24 (all 24 bits carried over) moves the exponent up once more with a fraction of 0,
// which is the correctly rounded power of two.
// REQUIRES: the rounded value is 0 or a normal float (2^-126 <= value < 2^128).
//
// roundToFloat is the rounding alone: it returns r and the weight of r's last bit, b - 150,
// for callers that go on computing with the rounded value rather than store it (r may be 2^24
// there). roundToFloatBits puts r and that weight together into the float's bits.
constexpr ScaledInteger roundToFloat(std::uint64_t significand, int exponent) {
  if (significand == 0) return {0, 0};
  const int dropped = static_cast<int>(std::bit_width(significand)) - 24;
  if (dropped <= 0) return {significand << -dropped, exponent + dropped};
  std::uint64_t rounded = significand >> dropped;
  const std::uint64_t rest = significand & ((std::uint64_t{1} << dropped) - 1);
  const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
  if (rest > half || (rest == half && (rounded & 1) != 0)) ++rounded;
  return {rounded, exponent + dropped};
}

constexpr std::uint32_t roundToFloatBits(std::uint64_t significand, int exponent) {
  const ScaledInteger rounded = roundToFloat(significand, exponent);
  if (rounded.significand == 0) return 0;
  const int biasedExponent = rounded.exponent + 150;
  return (static_cast<std::uint32_t>(biasedExponent - 1) << 23) +
         static_cast<std::uint32_t>(rounded.significand);
}

// Returns the value of a float's bits as an integer times a power of two: the significand
// with its leading 1 (none for 0 and subnormals), and the weight of its last bit.
// REQUIRES: `bits` is a finite float with its sign bit clear.
constexpr ScaledInteger valueOfFloatBits(std::uint32_t bits) {
  const std::uint32_t biasedExponent = bits >> 23;
  const std::uint32_t fraction = bits & 0x7FFFFF;
  if (biasedExponent == 0) return {fraction, -149};
  return {fraction | 0x800000, static_cast<int>(biasedExponent) - 150};
}

}  // namespace alocare::allocation
