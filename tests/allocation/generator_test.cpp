#include "allocation/generator.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "allocation/float_reference.h"
#include "support/scripted_shell.h"

namespace alocare::allocation {
namespace {

// Floats are compared by their bits: a replayed seed file must give the same bits, not
// merely close values. Nine significant digits name one float exactly.
std::uint32_t bitsOf(float value) { return std::bit_cast<std::uint32_t>(value); }

SeedSet currentSeeds() {
  SeedSet seeds{};
  getSeeds(seeds);
  return seeds;
}

TEST(Generator, FirstStepsFromTheUnseededState) {
  setSeeds({0, 0});  // folds to the pair the process starts with
  EXPECT_EQ(currentSeeds(), (SeedSet{2147483562, 2147483398}));

  // z = 842, 54718832, 757022662; z * 2^-31 is exact for the first, rounded for the others.
  EXPECT_EQ(bitsOf(drawUniform()), bitsOf(3.92086804e-07f));
  EXPECT_EQ(currentSeeds(), (SeedSet{2147443549, 2147442707}));
  EXPECT_EQ(bitsOf(drawUniform()), bitsOf(0.0254804417f));
  EXPECT_EQ(bitsOf(drawUniform()), bitsOf(0.352516145f));
  EXPECT_EQ(currentSeeds(), (SeedSet{801095798, 44073136}));
}

TEST(Generator, FirstStepFromOneOne) {
  setSeeds({1, 1});
  const float u = drawUniform();  // z = 2147482884
  EXPECT_EQ(currentSeeds(), (SeedSet{40014, 40692}));
  EXPECT_EQ(bitsOf(u), bitsOf(0.999999642f));
}

TEST(Generator, ExtremeRealsAreNeverZeroOrOne) {
  // Pairs one step before (1001, 1000) and (1000, 1000), found by inverting the multipliers
  // modulo the primes: they give z = 1 and z = 0 -> 2147483562.
  struct Case {
    SeedSet seeds;
    SeedSet after;
    float expected;
  };
  const Case cases[] = {
      {{1084904789, 1699959089}, {1001, 1000}, 0x1p-31f},
      {{1150326453, 1699959089}, {1000, 1000}, 1.0f - 0x1p-24f},
  };
  for (const Case& c : cases) {
    setSeeds(c.seeds);
    const float u = drawUniform();
    EXPECT_EQ(currentSeeds(), c.after);
    EXPECT_EQ(bitsOf(u), bitsOf(c.expected));
  }
  EXPECT_EQ(bitsOf(1.0f - 0x1p-24f), bitsOf(0.99999994f));
}

TEST(Generator, RealOfCombinedMatchesFloatArithmetic) {
  // z * 2^-31 rounded to float, against the float conversion: every z below 2^20 and around
  // every power of two, and a stride over the rest (every z is checked by the exhaustive
  // tests, alocare_exhaustive_tests).
  const auto check = [](std::int32_t z) {
    ASSERT_EQ(bitsOf(realOfCombined(z)), reference::bitsOf(reference::real(z))) << z;
  };
  for (std::int32_t z = 1; z < (1 << 20); ++z) check(z);
  for (int bit = 20; bit < 31; ++bit) {
    for (std::int32_t z = (1 << bit) - 300; z <= (1 << bit) + 300; ++z) check(z);
  }
  for (std::int32_t z = 1 << 20; z <= 2147483562 - 997; z += 997) check(z);
  for (std::int32_t z = 2147483562 - 300; z <= 2147483562; ++z) check(z);
  EXPECT_EQ(bitsOf(realOfCombined(842)), bitsOf(3.92086804e-07f));
  EXPECT_EQ(bitsOf(realOfCombined(2147483562)), bitsOf(1.0f - 0x1p-24f));
}

TEST(Generator, SetSeedsFoldsUnsignedValues) {
  struct Case {
    SeedSet given;
    SeedSet folded;
  };
  const Case cases[] = {
      {{0, 0}, {2147483562, 2147483398}},
      {{1, 1}, {1, 1}},
      {{-1, -1}, {171, 499}},  // 4294967295 - 2 * (m - 1) for each component
      {{2147483563, 2147483399}, {1, 1}},
      {{2147483562, 2147483398}, {2147483562, 2147483398}},
      {{2147483647, 2147483647}, {85, 249}},
      {{-2147483647 - 1, -2147483647 - 1}, {86, 250}},  // 2^31
      {{-172, -500}, {2147483562, 2147483398}},          // 4294967124, 4294966796
      {{-171, -499}, {1, 1}},
      {{12345, 67890}, {12345, 67890}},
  };
  for (const Case& c : cases) {
    setSeeds(c.given);
    EXPECT_EQ(currentSeeds(), c.folded) << c.given[0] << ", " << c.given[1];
  }
}

TEST(Generator, GetThenSetSeedsChangesNothing) {
  std::vector<std::uint32_t> straight;
  setSeeds({12345, 67890});
  for (int i = 0; i < 200; ++i) straight.push_back(bitsOf(drawUniform()));

  std::vector<std::uint32_t> interrupted;
  setSeeds({12345, 67890});
  for (int i = 0; i < 200; ++i) {
    if (i % 37 == 5) {
      SeedSet seeds{};
      getSeeds(seeds);
      setSeeds({0, 0});  // some other state in between
      setSeeds(seeds);
    }
    interrupted.push_back(bitsOf(drawUniform()));
  }
  EXPECT_EQ(interrupted, straight);
}

TEST(Generator, StaysInsideTheFoldingRanges) {
  setSeeds({-1, -1});
  for (int i = 0; i < 100000; ++i) {
    const float u = drawUniform();
    ASSERT_GT(u, 0.0f);
    ASSERT_LT(u, 1.0f);
  }
  const SeedSet seeds = currentSeeds();
  EXPECT_GE(seeds[0], 1);
  EXPECT_LE(seeds[0], 2147483562);
  EXPECT_GE(seeds[1], 1);
  EXPECT_LE(seeds[1], 2147483398);
}

TEST(Generator, SeedFromClockRotatesAndFolds) {
  struct Case {
    std::int64_t seconds;
    std::int64_t milliseconds;
    SeedSet expected;
  };
  // 1357481107 = 0x50E98493: rotated by 16, 0x849350E9 = 2224247017, which folds to
  // 76763455; rotated by 4 more, 0x49350E98 = 1228213912, inside its range.
  const Case cases[] = {
      {1357481107, 0, {76763455, 1228213912}},
      {1357481107, 800, {129192255, 2067074712}},   // 0x50E987B3
      {4294967295, 1, {2147483562, 2147483398}},    // 2^32 wraps to 0
      {2147450880, 0, {32853, 524280}},             // 0x7FFF8000: 0x80007FFF, 0x0007FFF8
      {0xFFFF0005, 0, {393215, 6291440}},           // 0x0005FFFF, 0x005FFFF0
  };
  for (const Case& c : cases) {
    testing::ScriptedShell shell;
    shell.seconds = c.seconds;
    shell.milliseconds = c.milliseconds;
    setSeeds({1, 1});
    seedFromClock(shell);
    EXPECT_EQ(currentSeeds(), c.expected) << c.seconds << " + " << c.milliseconds;
  }
}

}  // namespace
}  // namespace alocare::allocation
