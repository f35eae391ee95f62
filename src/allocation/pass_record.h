// The pass records: a run has three passes at most, each with its size (0 for a pass that does
// not run), the seed pair it drew with, the pair it read from a seed file (re-allocation only)
// and the problem each of its students received, in student order.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "allocation/generator.h"

namespace alocare::allocation {

inline constexpr std::int32_t kPassCount = 3;

struct Pass {
  std::int32_t count = 0;
  SeedSet seeds{};
  SeedSet fileSeeds{};
  std::vector<std::int32_t> problems;
};

// Pass 1 first.
using Passes = std::array<Pass, kPassCount>;

}  // namespace alocare::allocation
