#include "allocation/passes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "text/error_stop.h"

namespace alocare::allocation {
namespace {

TEST(Passes, PassSizes) {
  struct Case {
    std::int32_t students;
    std::int32_t problems;
    PassSizes sizes;
  };
  const Case cases[] = {
      {0, 5, {0, 0, 0}},   {3, 5, {3, 0, 0}},    {5, 5, {5, 0, 0}},
      {6, 5, {5, 1, 0}},   {10, 5, {5, 5, 0}},   {11, 5, {5, 5, 1}},
      {15, 5, {5, 5, 5}},  {1, 1, {1, 0, 0}},    {2, 1, {1, 1, 0}},
      {3, 1, {1, 1, 1}},
      // 2 x problems passes 2^31: the comparison must not wrap.
      {2147483647, 1073741824, {1073741824, 1073741823, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(passSizes(c.students, c.problems), c.sizes) << c.students << " / " << c.problems;
  }
}

TEST(Passes, DuplicatesInOrderOfTheEarlierStudent) {
  const std::vector<std::int32_t> earlier = {2, 5, 1, 4, 3};
  const std::vector<std::int32_t> later = {3, 2};
  EXPECT_EQ(findDuplicates(earlier, 1, later, 6),
            (std::vector<allocation::DuplicateRow>{{1, 7, 2}, {5, 6, 3}}));
  // Every pair counts, the later students ascending for each earlier one.
  const std::vector<std::int32_t> same = {4, 4};
  EXPECT_EQ(findDuplicates(same, 3, same, 10),
            (std::vector<DuplicateRow>{{3, 10, 4}, {3, 11, 4}, {4, 10, 4}, {4, 11, 4}}));
  const std::vector<std::int32_t> other = {1, 6};
  EXPECT_TRUE(findDuplicates(earlier, 1, other, 6).size() == 1);
  EXPECT_TRUE(findDuplicates(earlier, 1, {}, 6).empty());
}

// The comparison of every pair, in the order the report lists the pairs.
std::vector<allocation::DuplicateRow> literalDuplicates(const std::vector<std::int32_t>& earlier,
                                                   std::int32_t earlierFirst,
                                                   const std::vector<std::int32_t>& later,
                                                   std::int32_t laterFirst) {
  std::vector<allocation::DuplicateRow> rows;
  for (std::size_t i = 0; i < earlier.size(); ++i) {
    for (std::size_t j = 0; j < later.size(); ++j) {
      if (earlier[i] == later[j]) {
        rows.push_back({earlierFirst + static_cast<std::int32_t>(i),
                        laterFirst + static_cast<std::int32_t>(j), earlier[i]});
      }
    }
  }
  return rows;
}

TEST(Passes, DuplicatesEqualTheComparisonOfEveryPair) {
  // Ranges anywhere in 32 bits, negative starts and both ends of the type included; passes
  // of different sizes, drawn from the range (later passes with repeats) or full arrangements
  // of it as the draw makes them, and single values spread over the whole type.
  std::mt19937 random(20130106);
  struct Range {
    std::int32_t first;
    std::int32_t last;
  };
  const Range ranges[] = {{0, 999},
                          {1, 1},
                          {-7, 3},
                          {-2147483647 - 1, -2147483647 + 40},
                          {2147483647 - 30, 2147483647},
                          {-1000000, 1000000},
                          {-2147483647 - 1, 2147483647}};
  for (const Range& range : ranges) {
    std::uniform_int_distribution<std::int32_t> value(range.first, range.last);
    std::uniform_int_distribution<std::int32_t> size(0, 60);
    for (int round = 0; round < 200; ++round) {
      std::vector<std::int32_t> earlier(static_cast<std::size_t>(size(random)));
      std::vector<std::int32_t> later(static_cast<std::size_t>(size(random)));
      for (auto& number : earlier) number = value(random);
      for (auto& number : later) number = value(random);
      if (round % 4 == 0) {
        // A full arrangement of a small range in pass 1, as the draw gives it.
        const auto count = static_cast<std::int32_t>(
            std::min<std::int64_t>(std::int64_t{range.last} - range.first + 1, 50));
        earlier.resize(static_cast<std::size_t>(count));
        // Not std::iota: it counts one past the last number, beyond 32 bits at the range's top.
        for (std::size_t i = 0; i < earlier.size(); ++i) {
          earlier[i] = static_cast<std::int32_t>(range.first + static_cast<std::int64_t>(i));
        }
        std::shuffle(earlier.begin(), earlier.end(), random);
        for (auto& number : later) number = earlier[random() % earlier.size()];
      }
      const std::int32_t earlierFirst = static_cast<std::int32_t>(random() % 3000) + 1;
      const std::int32_t laterFirst = earlierFirst + static_cast<std::int32_t>(earlier.size());
      ASSERT_EQ(findDuplicates(earlier, earlierFirst, later, laterFirst),
                literalDuplicates(earlier, earlierFirst, later, laterFirst))
          << "range " << range.first << ".." << range.last << ", round " << round;
    }
  }
  // Two full passes of the largest run: a row for every later student.
  std::vector<std::int32_t> first(1000);
  std::iota(first.begin(), first.end(), 0);
  std::vector<std::int32_t> second = first;
  std::shuffle(first.begin(), first.end(), random);
  std::shuffle(second.begin(), second.end(), random);
  const auto rows = findDuplicates(first, 1, second, 1001);
  EXPECT_EQ(rows.size(), 1000u);
  EXPECT_EQ(rows, literalDuplicates(first, 1, second, 1001));
}

TEST(Passes, UnallocatedListAtBothEndsOfThe32BitRange) {
  // Ranges that end at the largest 32-bit value or begin at the smallest: the list runs to the
  // range's last problem and stops there.
  constexpr std::int32_t kLargest = 2147483647;
  constexpr std::int32_t kSmallest = -kLargest - 1;
  for (const std::int32_t first : {kLargest - 3, kSmallest}) {
    Task task;
    task.firstProblem = first;
    task.lastProblem = first + 3;
    task.problemTaken = {true, false, true, false};
    EXPECT_EQ(unallocatedProblems(task), (std::vector<std::int32_t>{first + 1, first + 3}));
  }
}

TEST(Passes, AGroupMayFillThreePassesAndNoMore) {
  EXPECT_NO_THROW(refuseGroupBeyondThreePasses(15, {1, 5}));
  EXPECT_THROW(refuseGroupBeyondThreePasses(16, {1, 5}), text::ErrorStop);
  EXPECT_NO_THROW(refuseGroupBeyondThreePasses(3, {7, 7}));
  EXPECT_THROW(refuseGroupBeyondThreePasses(4, {7, 7}), text::ErrorStop);
  EXPECT_NO_THROW(refuseGroupBeyondThreePasses(0, {5, 4}));
  EXPECT_THROW(refuseGroupBeyondThreePasses(1, {-3, -9}), text::ErrorStop);
  // The widest range: 3 x 2^32 problems hold any group, without wrapping.
  EXPECT_NO_THROW(refuseGroupBeyondThreePasses(2147483647, {-2147483647 - 1, 2147483647}));
}

}  // namespace
}  // namespace alocare::allocation
