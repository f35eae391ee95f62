#include "allocation/repeat_removal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "allocation/generator.h"
#include "allocation/problem_mapping.h"
#include "support/literal_scan.h"

namespace alocare::allocation {
namespace {

using Numbers = std::vector<std::int32_t>;

Numbers drawPass(std::int32_t passSize, ProblemRange range) {
  Numbers numbers(static_cast<std::size_t>(passSize));
  for (std::int32_t& number : numbers) number = mapToProblem(drawUniform(), passSize, range);
  return numbers;
}

SeedSet currentSeeds() {
  SeedSet seeds{};
  getSeeds(seeds);
  return seeds;
}

// Removes the repeats of `given` with removeRepeats and with the plain scan, each from the
// seed pair `seeds`, and requires the same numbers, the same count of draws and the same seed
// pair afterwards. Leaves removeRepeats' numbers in `removed` and its draws in `draws`.
void expectSameAsTheLiteralScan(ProblemRange range, const Numbers& given, const SeedSet& seeds,
                                const std::string& context, Numbers& removed,
                                std::int32_t& draws) {
  setSeeds(seeds);
  removed = given;
  draws = removeRepeats(range, removed);
  const SeedSet fastSeeds = currentSeeds();
  setSeeds(seeds);
  Numbers literal = given;
  const std::int32_t literalDraws = testing::literalRemoveRepeats(range, literal);
  ASSERT_EQ(removed, literal) << context;
  ASSERT_EQ(draws, literalDraws) << context;
  ASSERT_EQ(fastSeeds, currentSeeds()) << context;
}

TEST(RepeatRemoval, ReplacesTheLaterOfTheFirstEqualPair) {
  // 2, 2, 2, 4, 3: the pair (1, 2) first, position 2 becomes 5 (real 0.733812273); then the
  // pair (1, 3), position 3 becomes 1 (real 0.0439919867).
  setSeeds({12345, 67890});
  Numbers numbers = drawPass(5, {1, 5});
  ASSERT_EQ(numbers, (Numbers{2, 2, 2, 4, 3}));
  EXPECT_EQ(removeRepeats({1, 5}, numbers), 2);
  EXPECT_EQ(numbers, (Numbers{2, 5, 1, 4, 3}));
}

TEST(RepeatRemoval, RecordsEveryRedrawWithItsReal) {
  setSeeds({12345, 67890});
  Numbers numbers = drawPass(5, {1, 5});
  std::vector<Redraw> redraws;
  EXPECT_EQ(removeRepeats({1, 5}, numbers, redraws), 2);
  EXPECT_EQ(numbers, (Numbers{2, 5, 1, 4, 3}));
  EXPECT_EQ(redraws, (std::vector<Redraw>{{1, 0.733812273F, 5}, {2, 0.0439919867F, 1}}));
}

TEST(RepeatRemoval, PassSmallerThanTheRange) {
  setSeeds({1, 1});
  Numbers numbers = drawPass(4, {1, 10});
  ASSERT_EQ(numbers, (Numbers{5, 5, 4, 2}));
  EXPECT_EQ(removeRepeats({1, 10}, numbers), 1);
  EXPECT_EQ(numbers, (Numbers{5, 1, 4, 2}));
}

TEST(RepeatRemoval, FollowsTheFirstOccurrenceNotTheFirstRepeat) {
  // Hand-made: 7 occurs first at position 1 but is repeated only at position 6; 3 repeats at
  // positions 2 and 3. The scan meets (1, 6) before (2, 3), so position 6 is redrawn first.
  // Both this and the scan draw from the same generator state.
  Numbers removed;
  std::int32_t draws = 0;
  expectSameAsTheLiteralScan({1, 7}, {7, 3, 3, 1, 2, 7}, {99, 77}, "hand-made", removed, draws);
}

TEST(RepeatRemoval, FullPassIsAnArrangementOfTheRange) {
  setSeeds({314159, 271828});
  Numbers numbers = drawPass(1000, {0, 999});
  EXPECT_GT(removeRepeats({0, 999}, numbers), 1000);
  Numbers sorted = numbers;
  std::sort(sorted.begin(), sorted.end());
  Numbers expected(1000);
  std::iota(expected.begin(), expected.end(), 0);
  EXPECT_EQ(sorted, expected);
}

TEST(RepeatRemoval, ShortPassesDrawNothing) {
  setSeeds({5, 6});
  Numbers none;
  EXPECT_EQ(removeRepeats({1, 3}, none), 0);
  Numbers one{2};
  EXPECT_EQ(removeRepeats({1, 3}, one), 0);
  EXPECT_EQ(one, Numbers{2});
  EXPECT_EQ(currentSeeds(), (SeedSet{5, 6}));
}

// The fast removal against the plain scan: same numbers, same count of redraws, same
// generator state afterwards, over random seeds, pass sizes and ranges. Full passes, passes
// one short of the range and ranges of one and two problems come up often on purpose.
TEST(RepeatRemoval, MatchesTheLiteralScan) {
  std::mt19937 random(20130106);
  auto pick = [&](std::int32_t low, std::int32_t high) {
    return std::uniform_int_distribution<std::int32_t>(low, high)(random);
  };
  constexpr int kCases = 4000;
  int withRedraws = 0;
  for (int c = 0; c < kCases; ++c) {
    // Mostly small ranges, where the scan is cheap; some up to 80 problems, four up to 250.
    const std::int32_t count = c % 1000 == 0  ? pick(150, 250)
                               : c % 100 == 0 ? pick(31, 80)
                               : c % 7 == 0   ? pick(1, 2)
                                              : pick(1, 30);
    const std::int32_t first = pick(-20, 1000);
    const ProblemRange range{first, first + count - 1};
    std::int32_t passSize;
    switch (c % 4) {
      case 0: passSize = count; break;
      case 1: passSize = std::max(count - 1, 0); break;
      default: passSize = pick(0, count); break;
    }
    const SeedSet seeds{static_cast<std::int32_t>(random()), static_cast<std::int32_t>(random())};
    setSeeds(seeds);
    const Numbers drawn = drawPass(passSize, range);
    const SeedSet afterDraw = currentSeeds();

    Numbers fast;
    std::int32_t fastDraws = 0;
    ASSERT_NO_FATAL_FAILURE(expectSameAsTheLiteralScan(
        range, drawn, afterDraw,
        "case " + std::to_string(c) + " seeds " + std::to_string(seeds[0]) + ", " +
            std::to_string(seeds[1]) + " n=" + std::to_string(passSize) + " range " +
            std::to_string(range.first) + ".." + std::to_string(range.last),
        fast, fastDraws));

    // The recording removal changes nothing and records the redraws of the plain scan.
    setSeeds(afterDraw);
    Numbers recorded = drawn;
    std::vector<Redraw> redraws;
    ASSERT_EQ(removeRepeats(range, recorded, redraws), fastDraws) << "case " << c;
    ASSERT_EQ(recorded, fast) << "case " << c;
    setSeeds(afterDraw);
    Numbers literalRecorded = drawn;
    std::vector<Redraw> literalRedraws;
    testing::literalRemoveRepeats(range, literalRecorded, literalRedraws);
    ASSERT_EQ(redraws, literalRedraws) << "case " << c;
    if (fastDraws > 0) ++withRedraws;
  }
  EXPECT_GT(withRedraws, kCases / 2);  // the cases do exercise the redraws
}

// Starting numbers of any shape the mapping can give, not only those of a first draw: values
// that occur three times or more, repeats far apart, a last position that repeats the first.
TEST(RepeatRemoval, MatchesTheLiteralScanFromAnyStart) {
  std::mt19937 random(31415);
  for (int c = 0; c < 3000; ++c) {
    const std::int32_t passSize = std::uniform_int_distribution<std::int32_t>(2, 40)(random);
    const std::int32_t first = std::uniform_int_distribution<std::int32_t>(-50, 50)(random);
    const ProblemRange range{first, first + passSize - 1 + static_cast<std::int32_t>(c % 3)};
    // A few distinct values only, so that repeats abound.
    const std::int32_t spread = std::uniform_int_distribution<std::int32_t>(1, passSize)(random);
    std::uniform_int_distribution<std::int32_t> value(first, first + spread - 1);
    Numbers given(static_cast<std::size_t>(passSize));
    for (std::int32_t& number : given) number = value(random);
    const SeedSet seeds{static_cast<std::int32_t>(random()), static_cast<std::int32_t>(random())};

    Numbers removed;
    std::int32_t draws = 0;
    ASSERT_NO_FATAL_FAILURE(expectSameAsTheLiteralScan(range, given, seeds,
                                                       "case " + std::to_string(c), removed,
                                                       draws));
  }
}

}  // namespace
}  // namespace alocare::allocation
