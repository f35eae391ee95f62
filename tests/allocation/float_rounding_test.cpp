#include "allocation/float_rounding.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>

#include "allocation/float_reference.h"

namespace alocare::allocation {
namespace {

using reference::bitsOf;

static_assert(roundToFloatBits(1, 0) == 0x3F800000);             // 1.0f
static_assert(roundToFloatBits(16777217, 0) == 0x4B800000);      // a tie to the even 2^24
static_assert(roundToFloatBits(0x7FFFFFC0, 0) == 0x4F000000);    // a tie carried to 2^31

TEST(FloatRounding, Cases) {
  struct Case {
    std::uint64_t significand;
    int exponent;
    float expected;
  };
  const Case cases[] = {
      {0, 0, 0.0f},
      {0, -40, 0.0f},
      {1, 0, 1.0f},
      {1, -31, 0x1p-31f},
      {3, -2, 0.75f},
      {0xFFFFFF, 1, 33554430.0f},             // 24 bits: exact
      {16777216, 0, 16777216.0f},
      {16777217, 0, 16777216.0f},             // half way: to the even neighbour, down
      {16777219, 0, 16777220.0f},             // half way: to the even neighbour, up
      {16777218, 0, 16777218.0f},
      {0x7FFFFFBF, 0, 2147483520.0f},         // below the half: down to 2^31 - 128
      {0x7FFFFFC0, 0, 2147483648.0f},         // the half, 2^31 - 128 is odd: up, carried
      {2147483562, -31, 1.0f - 0x1p-24f},     // the generator's largest z
      {0xFFFFFFFFFFFFFFFF, 0, 0x1p64f},
      {0x8000008000000001, -63, 1.00000012f},  // just above the half: up
      {0x8000008000000000, -63, 1.0f},         // the half of an even significand: down
      {0x8000018000000000, -63, 1.00000024f},  // the half of an odd one: up
  };
  for (const Case& c : cases) {
    EXPECT_EQ(roundToFloatBits(c.significand, c.exponent), bitsOf(c.expected))
        << c.significand << " * 2^" << c.exponent;
  }
}

TEST(FloatRounding, MatchesTheConversionOfIntegers) {
  // Integers of every width, scaled by powers of two: the hardware's conversion to float
  // rounds to nearest, ties to even, as roundToFloatBits must.
  std::mt19937_64 random(20130106);
  for (int i = 0; i < 1'000'000; ++i) {
    const int width = 1 + i % 64;
    std::uint64_t value = random() >> (64 - width);
    if (i % 7 == 0) value |= std::uint64_t{1} << (width - 1);
    if (i % 5 == 0 && width > 25) {
      // A value at or next to a half: 24 kept bits, a 1, then zeros or a last 1.
      value = (value >> (width - 25) | 1) << (width - 25);
      value += (i % 3) - 1;
    }
    const int exponent = i % 41 - 80;
    volatile float converted = static_cast<float>(value);
    volatile float scaled = converted * std::bit_cast<float>(roundToFloatBits(1, exponent));
    ASSERT_EQ(roundToFloatBits(value, exponent), bitsOf(scaled)) << value << " * 2^" << exponent;
  }
}

TEST(FloatRounding, ValueOfFloatBits) {
  struct Case {
    float value;
    std::uint64_t significand;
    int exponent;
  };
  const Case cases[] = {
      {1.0f, 0x800000, -23},
      {0.75f, 0xC00000, -24},
      {0x1p-31f, 0x800000, -54},
      {1.0f - 0x1p-24f, 0xFFFFFF, -24},
      {8.5f, 0x880000, -20},
      {0.0f, 0, -149},
  };
  for (const Case& c : cases) {
    const ScaledInteger scaled = valueOfFloatBits(bitsOf(c.value));
    EXPECT_EQ(scaled.significand, c.significand) << c.value;
    EXPECT_EQ(scaled.exponent, c.exponent) << c.value;
    EXPECT_EQ(roundToFloatBits(scaled.significand, scaled.exponent), bitsOf(c.value));
  }
}

}  // namespace
}  // namespace alocare::allocation
