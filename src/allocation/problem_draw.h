// The problem draw: one allocation pass. Seeds the generator (from the clock after an 800 ms
// pause, or from the next seed group of the chosen seed file), keeps the seed pair it draws
// with, draws one real per student, maps each onto a problem number of the range and redraws
// until the numbers of the pass are pairwise different. After the seeding everything is
// deterministic: the same pair, pass size and range give the same numbers on every machine.
#pragma once

#include <cstdint>
#include <span>

#include "allocation/generator.h"
#include "text/channel.h"

namespace alocare::shell {
class Shell;
}

namespace alocare::allocation {

// The numbered range of problems, first to last, both included.
struct ProblemRange {
  std::int32_t first = 0;
  std::int32_t last = 0;
};

// One pass. Writes " Size:" and kSeedSize to the console (layout /, A, I3). New allocation:
// " Waiting 0.8 sec ..." (layout /, A), a pause of 800 ms, seedFromClock. Re-allocation: reads
// the next seed group from io.file2 (one list-directed text value, the label, then kSeedSize
// list-directed integers, over as many records as it takes) into `fileSeeds` and setSeeds with
// it. Either way `keptSeeds` receives the pair in force when the drawing starts. Then fills
// `numbers` (passSize values, pairwise different) for the students of the pass, in order.
// passSize <= 0 still writes the lines and seeds (consuming a seed group), and draws nothing.
// A missing or unreadable seed group is an input error naming the seed file and its line.
// REQUIRES: range.first <= range.last; passSize <= problem count (a larger pass could never
// finish: it is an error stop, never a hang); numbers.size() == max(passSize, 0).
void drawProblems(text::Channels& io, shell::Shell& shell, ProblemRange range, bool newAllocation,
                  SeedSet& keptSeeds, SeedSet& fileSeeds, std::int32_t passSize,
                  std::span<std::int32_t> numbers);

}  // namespace alocare::allocation
