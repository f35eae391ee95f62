#include "allocation/generator.h"

#include <atomic>
#include <bit>

#include "allocation/float_rounding.h"
#include "shell/shell.h"

namespace alocare::allocation {

namespace {

// Component 1 and component 2 of the combined generator.
//
// Each component computes seed <- a * seed mod m for a prime m just below 2^31. The product
// a * seed needs up to 47 bits, so it is formed by Schrage's method, which stays within 32-bit
// signed arithmetic: with q = m div a and r = m mod a (m = a*q + r, and r < q),
//
//   a * s mod m  =  a * (s mod q) - r * (s div q)      (+ m when that is negative).
//
// Proof sketch: write s = q*k + t with k = s div q, t = s mod q. Then a*s = a*q*k + a*t
// = (m - r)*k + a*t = m*k + (a*t - r*k), so a*s = a*t - r*k (mod m). Both terms lie in
// [0, m): a*t <= a*(q - 1) < m and r*k <= r*(s div q) <= s*r/q < s < m because r < q, so their
// difference is in (-m, m) and one addition of m brings a negative one into [0, m). Neither
// product overflows 32 bits. The result is never 0 because m is prime and 0 < s < m, so the
// state stays in [1, m - 1].
//
//   component 1: m = 2147483563, a = 40014, q = 53668, r = 12211
//   component 2: m = 2147483399, a = 40692, q = 52774, r = 3791
//
// Combination: z = s1 - s2, lifted by m1 - 1 when z <= 0, gives z in [1, m1 - 1], which has
// at most 31 significant bits. The real is z * 2^-31 rounded once to float (nearest, ties to
// even). Scaling by a power of two is exact, so that is z rounded to 24 significant bits, then
// scaled: roundToFloatBits(z, -31) does exactly this on integers (float_rounding.h), where
// static_cast<float>(z) * 2^-31 would be rounded as the compiler sees fit (an x87 build may
// keep more bits, or round twice). The smallest result is 2^-31 (z = 1). Floats near 2^31 are
// 128 apart, and the largest z, 2147483562, lies 42 above 2^31 - 128 and 86 below 2^31, so it
// rounds down to 2^31 - 128, giving 1 - 2^-24: the result is never 0 and never 1.
constexpr std::int32_t kModulus1 = 2147483563;
constexpr std::int32_t kMultiplier1 = 40014;
constexpr std::int32_t kQuotient1 = 53668;
constexpr std::int32_t kRemainder1 = 12211;

constexpr std::int32_t kModulus2 = 2147483399;
constexpr std::int32_t kMultiplier2 = 40692;
constexpr std::int32_t kQuotient2 = 52774;
constexpr std::int32_t kRemainder2 = 3791;

static_assert(kModulus1 / kMultiplier1 == kQuotient1 && kModulus1 % kMultiplier1 == kRemainder1);
static_assert(kModulus2 / kMultiplier2 == kQuotient2 && kModulus2 % kMultiplier2 == kRemainder2);

// The folding moduli m - 1: the number of values a component's state can take.
constexpr std::uint32_t kFold1 = kModulus1 - 1;
constexpr std::uint32_t kFold2 = kModulus2 - 1;

// The real's scale 2^-31, once written as the float literal 4.656613e-10f, which is exactly
// 2^-31.
constexpr int kScaleExponent = -31;
static_assert(bitsOfFloat(4.656613e-10f) ==
              roundToFloatBits(1, kScaleExponent));

// Bits of the clock word that seed 1 and seed 2 are rotated by.
constexpr int kClockRotation1 = 16;
constexpr int kClockRotation2 = 4;

struct SeedPair {
  std::int32_t seed1;
  std::int32_t seed2;
};

// The one seed pair of the process, shared by every caller. Each step and each copy of the
// pair holds one process-wide lock, so that no caller ever sees half a step. The program itself
// draws from one thread, so the lock is never contended: a spin on an atomic flag costs a few
// instructions, where a mutex's calls cost more than the step itself (a full pass draws
// thousands of reals).
constinit SeedPair seedPair{static_cast<std::int32_t>(kFold1), static_cast<std::int32_t>(kFold2)};
constinit std::atomic_flag seedLock;

struct SeedLockHeld {
  SeedLockHeld() {
    while (seedLock.test_and_set(std::memory_order_acquire)) {
    }
  }
  ~SeedLockHeld() { seedLock.clear(std::memory_order_release); }
  SeedLockHeld(const SeedLockHeld&) = delete;
  SeedLockHeld& operator=(const SeedLockHeld&) = delete;
};

std::int32_t schrageStep(std::int32_t seed, std::int32_t multiplier, std::int32_t quotient,
                         std::int32_t remainder, std::int32_t modulus) {
  const std::int32_t k = seed / quotient;
  std::int32_t next = multiplier * (seed - k * quotient) - k * remainder;
  if (next < 0) next += modulus;
  return next;
}

// ((v - 1) mod fold) + 1 on the unsigned value, with 0 going to `fold` itself: every value
// inside [1, fold] is kept as it is, so a pair read out by getSeeds comes back unchanged.
std::int32_t foldSeed(std::uint32_t value, std::uint32_t fold) {
  if (value == 0) return static_cast<std::int32_t>(fold);
  return static_cast<std::int32_t>((value - 1) % fold + 1);
}

void storeFolded(std::uint32_t value1, std::uint32_t value2) {
  const SeedLockHeld lock;
  seedPair.seed1 = foldSeed(value1, kFold1);
  seedPair.seed2 = foldSeed(value2, kFold2);
}

}  // namespace

float drawUniform() {
  const SeedLockHeld lock;
  seedPair.seed1 = schrageStep(seedPair.seed1, kMultiplier1, kQuotient1, kRemainder1, kModulus1);
  seedPair.seed2 = schrageStep(seedPair.seed2, kMultiplier2, kQuotient2, kRemainder2, kModulus2);
  std::int32_t z = seedPair.seed1 - seedPair.seed2;
  if (z <= 0) z += static_cast<std::int32_t>(kFold1);
  return realOfCombined(z);
}

float realOfCombined(std::int32_t z) {
  return floatOfBits(
      roundToFloatBits(static_cast<std::uint64_t>(z), kScaleExponent));
}

void setSeeds(const SeedSet& seeds) {
  storeFolded(static_cast<std::uint32_t>(seeds[0]), static_cast<std::uint32_t>(seeds[1]));
}

void getSeeds(SeedSet& seeds) {
  const SeedLockHeld lock;
  seeds[0] = seedPair.seed1;
  seeds[1] = seedPair.seed2;
}

void seedFromClock(shell::Shell& shell) {
  // The sum is taken modulo 2^32 by the conversion to an unsigned 32-bit word.
  const std::int64_t seconds = shell.calendarSeconds();
  const std::int64_t milliseconds = shell.millisecondsSinceStart();
  const auto clock = static_cast<std::uint32_t>(static_cast<std::uint64_t>(seconds) +
                                                static_cast<std::uint64_t>(milliseconds));
  const std::uint32_t value1 = std::rotl(clock, kClockRotation1);
  const std::uint32_t value2 = std::rotl(value1, kClockRotation2);
  storeFolded(value1, value2);
}

}  // namespace alocare::allocation
