#include "allocation/problem_mapping.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>

#include "allocation/float_reference.h"
#include "allocation/generator.h"

namespace alocare::allocation {
namespace {

std::uint32_t bitsOf(float value) { return std::bit_cast<std::uint32_t>(value); }

TEST(ProblemMapping, FirstPassOfOneToFive) {
  // Range 1..5, n = 5, from (12345, 67890): the reals, their products and their numbers.
  struct Step {
    float u;
    float x;
    std::int32_t number;
  };
  const Step steps[] = {
      {0.943597376f, 4.71798706f, 2},  // k = 5, p = 6 -> 6 - 4
      {0.908318818f, 4.54159403f, 2},
      {0.146687821f, 0.733439088f, 2},
      {0.514701903f, 2.57350945f, 4},
      {0.405809611f, 2.02904797f, 3},
  };
  setSeeds({12345, 67890});
  for (const Step& step : steps) {
    const float u = drawUniform();
    EXPECT_EQ(bitsOf(u), bitsOf(step.u));
    EXPECT_EQ(bitsOf(scaleToPass(u, 5)), bitsOf(step.x));
    EXPECT_EQ(mapToProblem(u, 5, {1, 5}), step.number);
  }
}

TEST(ProblemMapping, RoundsTheFloatProduct) {
  // 0.849999964f * 10 is 8.49999964... exactly, but rounds to the float 8.5, and the half
  // goes up: in wider arithmetic this real would give 9, here it gives 10.
  EXPECT_EQ(bitsOf(scaleToPass(0.849999964f, 10)), bitsOf(8.5f));
  EXPECT_EQ(mapToProblem(0.849999964f, 10, {1, 10}), 10);
  // 1 - 2^-24 times 10 rounds to 9.99999905, k = 10, p = 11, brought back by E - S to 2.
  EXPECT_EQ(bitsOf(scaleToPass(1.0f - 0x1p-24f, 10)), bitsOf(9.99999905f));
  EXPECT_EQ(mapToProblem(1.0f - 0x1p-24f, 10, {1, 10}), 2);
}

TEST(ProblemMapping, Cases) {
  struct Case {
    float u;
    std::int32_t passSize;
    ProblemRange range;
    std::int32_t expected;
  };
  const float justBelowHalf = std::bit_cast<float>(bitsOf(0.5f) - 1);
  const Case cases[] = {
      {0x1p-31f, 10, {1, 10}, 1},             // the smallest real: k = 0, the first number
      {0x1p-31f, 1000, {0, 999}, 0},
      {0.5f, 5, {1, 10}, 4},                  // x = 2.5 exactly: halves go up, k = 3
      {0.45f, 5, {1, 10}, 3},                 // x = 2.25: k = 2
      {justBelowHalf, 1, {3, 9}, 3},          // n = 1: below one half gives S
      {0.5f, 1, {3, 9}, 4},                   // n = 1: one half and above give S + 1
      {0.99999994f, 1, {3, 9}, 4},
      {0.99999994f, 1, {7, 7}, 7},            // S = E: p = 8, minus 0, still past E: S
      {0.3f, 1, {7, 7}, 7},
      {0.99999994f, 4, {1, 10}, 5},           // n < count: never beyond S + n
      {0.99999994f, 2, {5, 6}, 6},            // full pass of two: 7 -> 7 - 1
      {0.2f, 2, {5, 6}, 5},
      {0.3f, 2, {5, 6}, 6},
      {0.99999994f, 1000, {0, 999}, 1},       // last + 1 becomes first + 1, not first
      {0.5f, 0, {1, 10}, 1},                  // n = 0: x = 0
      {0.99999994f, 3, {-5, -3}, -4},         // negative numbers fold the same way
      {0.99999994f, 2, {2147483646, 2147483647}, 2147483647},  // no overflow at the limit
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mapToProblem(c.u, c.passSize, c.range), c.expected)
        << c.u << " n=" << c.passSize << " " << c.range.first << ".." << c.range.last;
  }
}

TEST(ProblemMapping, FullPassReachesEveryProblem) {
  // With n = count every number of the range is reachable, and S + 1 from both ends.
  const ProblemRange range{1, 5};
  std::int32_t hits[6] = {};
  setSeeds({4242, 2424});
  for (int i = 0; i < 2000; ++i) ++hits[mapToProblem(drawUniform(), 5, range)];
  EXPECT_EQ(hits[0], 0);
  for (int number = 1; number <= 5; ++number) EXPECT_GT(hits[number], 0) << number;
  EXPECT_GT(hits[2], hits[3]);  // k = 1 and k = 5 both land on 2
}

TEST(ProblemMapping, MatchesFloatArithmeticOnMillionsOfPairs) {
  // Random reals of the generator with pass sizes of every kind, against the float
  // computation: the product's bits and the problem number.
  std::mt19937 random(1357481107);
  std::uniform_int_distribution<std::int32_t> combined(1, 2147483562);
  std::uniform_int_distribution<std::int32_t> small(1, 1000);
  std::uniform_int_distribution<std::int32_t> large(1001, 2147483647);
  for (int i = 0; i < 2'000'000; ++i) {
    const float u = realOfCombined(combined(random));
    const std::int32_t n = i % 8 == 0 ? large(random) : small(random);
    const ProblemRange range{1, n};
    ASSERT_EQ(bitsOf(scaleToPass(u, n)), bitsOf(reference::product(u, n))) << u << " n=" << n;
    ASSERT_EQ(mapToProblem(u, n, range), reference::problem(u, n, range)) << u << " n=" << n;
  }
}

TEST(ProblemMapping, HalvesReachedOnlyByTheFloatRounding) {
  // For every half k + 1/2 of small passes, the greatest real whose exact product lies below
  // it: where the float product rounds up onto the half, the number is that of k + 1, as the
  // float arithmetic gives it; arithmetic that kept the exact product would give k.
  int onTheHalf = 0;
  for (std::int32_t n = 2; n <= 300; ++n) {
    for (std::int32_t k = 0; k < n; ++k) {
      const float u = reference::greatestBelowHalf(n, k);
      if (reference::product(u, n) != static_cast<float>(k) + 0.5f) continue;
      ++onTheHalf;
      ASSERT_EQ(bitsOf(scaleToPass(u, n)), bitsOf(static_cast<float>(k) + 0.5f)) << u << " " << n;
      // Range 0..n - 1, so that k + 1 shows unchanged while it stays inside.
      const ProblemRange range{0, n - 1};
      ASSERT_EQ(mapToProblem(u, n, range), reference::problem(u, n, range)) << u << " " << n;
      if (k + 1 < n) {
        ASSERT_EQ(mapToProblem(u, n, range), k + 1) << u << " " << n;
      }
      if (u >= 0x1p-7f) {
        // A real the generator gives.
        ASSERT_EQ(bitsOf(realOfCombined(reference::combinedOf(u))), bitsOf(u));
      }
    }
  }
  EXPECT_GT(onTheHalf, 1000);
  EXPECT_EQ(bitsOf(reference::greatestBelowHalf(10, 8)), bitsOf(0.849999964f));
}

TEST(ProblemMapping, ProblemCountDoesNotOverflow) {
  EXPECT_EQ(problemCount({1, 10}), 10);
  EXPECT_EQ(problemCount({7, 7}), 1);
  EXPECT_EQ(problemCount({-2147483647 - 1, 2147483647}), std::int64_t{1} << 32);
}

}  // namespace
}  // namespace alocare::allocation
