// The random generator: L'Ecuyer's combined multiplicative congruential generator (1988), two
// prime-modulus components stepped by Schrage's method and combined by subtraction. Its whole
// state is the seed pair, held once per process. The same pair followed by the same calls
// yields the same reals, bit for bit, on every machine and compiler: every seed file ever
// written replays through it, so no constant or step below may change.
#pragma once

#include <array>
#include <cstdint>

namespace alocare::shell {
class Shell;
}

namespace alocare::allocation {

// How many integers a seed pair holds.
inline constexpr std::int32_t kSeedSize = 2;

// A caller's copy of a seed pair, seed 1 first.
using SeedSet = std::array<std::int32_t, kSeedSize>;

// Advances the seed pair by one step and returns the next real, strictly between 0 and 1
// (from 2^-31 to 1 - 2^-24).
float drawUniform();

// Returns the real of the combined value z of a step: z * 2^-31 rounded to the nearest float,
// ties to even, computed on integers so that every compiler and floating-point unit gives the
// same bits.
// REQUIRES: 1 <= z <= 2147483562.
float realOfCombined(std::int32_t z);

// Folds each value into its component's range (1 to 2147483562, 1 to 2147483398), taking it
// as an unsigned 32-bit number, and makes the result the seed pair.
void setSeeds(const SeedSet& seeds);

// Stores the current seed pair in `seeds`. getSeeds then setSeeds of the same values changes
// nothing.
void getSeeds(SeedSet& seeds);

// Seeds from the clock: the calendar seconds plus the milliseconds since the program started,
// modulo 2^32, rotated left by 16 bits for seed 1 and that rotated left by 4 more for seed 2,
// both folded as setSeeds does.
void seedFromClock(shell::Shell& shell);

}  // namespace alocare::allocation
