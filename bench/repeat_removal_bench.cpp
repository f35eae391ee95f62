// The removal of repeats, fast and as the plain scan, on the passes that cost the most: a full
// pass of 1000 problems (thousands of redraws) and a pass of 500 in a range of 1000. Each
// iteration draws and maps the pass from the same seed pair, then removes its repeats, so
// both versions do the same work and draw the same reals.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "allocation/generator.h"
#include "allocation/problem_mapping.h"
#include "allocation/repeat_removal.h"
#include "support/literal_scan.h"

namespace alocare::allocation {
namespace {

constexpr ProblemRange kRange{0, 999};
constexpr SeedSet kSeeds{12345, 67890};

using Removal = std::int32_t (*)(ProblemRange, std::span<std::int32_t>);

void runPass(benchmark::State& state, Removal removal) {
  const auto passSize = static_cast<std::int32_t>(state.range(0));
  std::vector<std::int32_t> numbers(static_cast<std::size_t>(passSize));
  std::int64_t redraws = 0;
  for (auto _ : state) {
    setSeeds(kSeeds);
    for (std::int32_t& number : numbers) number = mapToProblem(drawUniform(), passSize, kRange);
    redraws += removal(kRange, numbers);
    benchmark::DoNotOptimize(numbers.data());
  }
  state.counters["redraws"] =
      benchmark::Counter(static_cast<double>(redraws), benchmark::Counter::kAvgIterations);
}

void BM_RemoveRepeatsFast(benchmark::State& state) { runPass(state, &removeRepeats); }
void BM_RemoveRepeatsLiteral(benchmark::State& state) {
  runPass(state, &testing::literalRemoveRepeats);
}

BENCHMARK(BM_RemoveRepeatsFast)->Arg(1000)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RemoveRepeatsLiteral)->Arg(1000)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace alocare::allocation
