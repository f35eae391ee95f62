// The allocation's integer arithmetic against float arithmetic on every combined value of the
// generator and on every pass size that a real group gives: sweeps that take seconds in an
// optimised build, so they live in their own test executable (alocare_exhaustive_tests),
// built with -DALOCARE_EXHAUSTIVE_TESTS=ON.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <thread>
#include <vector>

#include "allocation/float_reference.h"
#include "allocation/generator.h"
#include "allocation/problem_mapping.h"

namespace alocare::allocation {
namespace {

using reference::bitsOf;

constexpr std::int32_t kLargestCombined = 2147483562;

// Counts the z of [first, last] whose real differs from the float computation's; keeps the
// first such z in `first difference`.
void sweepCombined(std::int32_t first, std::int32_t last, std::int64_t& differences,
                   std::int32_t& firstDifference) {
  for (std::int32_t z = first;; ++z) {
    if (bitsOf(realOfCombined(z)) != bitsOf(reference::real(z))) {
      if (differences++ == 0) firstDifference = z;
    }
    if (z == last) break;
  }
}

TEST(ExhaustiveRounding, EveryCombinedValueGivesItsReal) {
  // All 2^31 values, split over the machine's cores.
  const std::int32_t parts =
      static_cast<std::int32_t>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
  std::vector<std::int64_t> differences(static_cast<std::size_t>(parts), 0);
  std::vector<std::int32_t> firstDifferences(static_cast<std::size_t>(parts), 0);
  std::vector<std::thread> threads;
  const std::int32_t share = kLargestCombined / parts + 1;
  for (std::int32_t part = 0; part < parts; ++part) {
    const std::int32_t first = 1 + part * share;
    const std::int32_t last = part == parts - 1 ? kLargestCombined : first + share - 1;
    const auto index = static_cast<std::size_t>(part);
    threads.emplace_back(sweepCombined, first, last, std::ref(differences[index]),
                         std::ref(firstDifferences[index]));
  }
  for (std::thread& thread : threads) thread.join();
  for (std::size_t part = 0; part < differences.size(); ++part) {
    EXPECT_EQ(differences[part], 0) << "first at z = " << firstDifferences[part];
  }
}

// Ranges of `problems` problems for the sweeps: from 0, across 0 from a negative first
// number, at the smallest 32-bit value, ending at the largest, and one at random.
std::vector<ProblemRange> rangesOf(std::int32_t problems, std::mt19937& random) {
  constexpr std::int32_t kSmallest = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();
  std::uniform_int_distribution<std::int32_t> anywhere(kSmallest, kLargest - problems + 1);
  std::vector<ProblemRange> ranges;
  for (const std::int32_t first : {0, -problems / 2 - 1, kSmallest, kLargest - problems + 1,
                                   anywhere(random)}) {
    ranges.push_back({first, first + (problems - 1)});
  }
  return ranges;
}

TEST(ExhaustiveRounding, ThirtyMillionPairsOfEveryPassSizeToAThousand) {
  // Each pass size in ranges of as many problems (the full pass, where the number one past
  // the end is placed) and of seven more (a pass smaller than its range), at five places.
  std::mt19937 random(20130106);
  std::uniform_int_distribution<std::int32_t> combined(1, kLargestCombined);
  for (std::int32_t n = 1; n <= 1000; ++n) {
    for (const std::int32_t problems : {n, n + 7}) {
      for (const ProblemRange range : rangesOf(problems, random)) {
        for (int i = 0; i < 3'000; ++i) {
          const float u = realOfCombined(combined(random));
          ASSERT_EQ(bitsOf(scaleToPass(u, n)), bitsOf(reference::product(u, n))) << u << " " << n;
          ASSERT_EQ(mapToProblem(u, n, range), reference::problem(u, n, range))
              << u << " " << n << " in " << range.first << "-" << range.last;
        }
      }
    }
  }
}

TEST(ExhaustiveRounding, EveryHalfOfPassSizesToFourThousand) {
  // The greatest real below each half k + 1/2 (and the two reals above it), for every pass
  // size to 4096: the products that float rounding lifts onto the half, or just past it.
  std::int64_t onTheHalf = 0;
  std::mt19937 random(20130107);
  for (std::int32_t n = 1; n <= 4096; ++n) {
    const std::vector<ProblemRange> ranges = rangesOf(n, random);
    const ProblemRange range = ranges[static_cast<std::size_t>(n) % ranges.size()];
    for (std::int32_t k = 0; k < n; ++k) {
      const float below = reference::greatestBelowHalf(n, k);
      for (std::uint32_t step = 0; step < 3; ++step) {
        const float u = std::bit_cast<float>(bitsOf(below) + step);
        if (u >= 1.0f) break;
        ASSERT_EQ(bitsOf(scaleToPass(u, n)), bitsOf(reference::product(u, n))) << u << " " << n;
        ASSERT_EQ(mapToProblem(u, n, range), reference::problem(u, n, range))
            << u << " " << n << " in " << range.first << "-" << range.last;
      }
      if (reference::product(below, n) == static_cast<float>(k) + 0.5f) ++onTheHalf;
    }
  }
  EXPECT_GT(onTheHalf, 100'000);
}

}  // namespace
}  // namespace alocare::allocation
