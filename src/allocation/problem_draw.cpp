#include "allocation/problem_draw.h"

#include <string>

#include "allocation/generator.h"
#include "allocation/pass_draw.h"
#include "allocation/problem_mapping.h"
#include "shell/shell.h"
#include "text/error_stop.h"
#include "text/fixed_text.h"
#include "text/layout.h"
#include "text/list_directed.h"
#include "text/record_io.h"

namespace alocare::allocation {

namespace {

constexpr const char* kSizeLabel = " Size:";
constexpr const char* kWaitingLine = " Waiting 0.8 sec ...";

// The pause before each clock seeding: it keeps the clock readings of consecutive passes
// at least this far apart, so that they seed with different pairs.
constexpr std::int32_t kSeedingPauseMilliseconds = 800;

// Where a seed file ends before the group of a pass: it holds fewer groups than the run has
// passes.
constexpr std::string_view kSeedGroupExpected =
    "inca o grupa de seminte (fisierul seed are mai putine grupe decat trecerile rularii)";

// The label record of a seed group is read into a text of this length and not used.
constexpr std::int32_t kLabelLength = 80;

// A pass larger than the range can never make its numbers pairwise different: refuse it
// before anything is drawn, rather than loop for ever. No run gets here: the group is held to
// three passes of at most the range each (refuseGroupBeyondThreePasses, before any file
// exists), so this guards the draw's own precondition against a caller's mistake only.
void checkPass(ProblemRange range, std::int32_t passSize, std::size_t numberCount) {
  const std::int64_t count = problemCount(range);
  if (passSize > 0 && passSize > count) {
    text::throwInternalError("o trecere cere " + std::to_string(passSize) +
                             " probleme diferite, dar domeniul " + std::to_string(range.first) +
                             "-" + std::to_string(range.last) + " are doar " +
                             std::to_string(count < 0 ? 0 : count));
  }
  const std::size_t expected = passSize > 0 ? static_cast<std::size_t>(passSize) : 0;
  if (numberCount != expected) {
    text::throwInternalError("o trecere de " + std::to_string(passSize) +
                             " studenti primeste loc pentru " + std::to_string(numberCount) +
                             " numere");
  }
}

}  // namespace

void drawProblems(text::Channels& io, shell::Shell& shell, ProblemRange range, bool newAllocation,
                  SeedSet& keptSeeds, SeedSet& fileSeeds, std::int32_t passSize,
                  std::span<std::int32_t> numbers) {
  checkPass(range, passSize, numbers.size());

  text::write(io.console, text::layout("(/, A, I3)"), {kSizeLabel, kSeedSize});
  if (newAllocation) {
    text::write(io.console, text::layout("(/, A)"), {kWaitingLine});
    text::flush(io.console);
    shell.sleepMilliseconds(kSeedingPauseMilliseconds);
    seedFromClock(shell);
  } else {
    text::FixedText<kLabelLength> label;
    text::readListDirected(io.file2, {label}, kSeedGroupExpected);
    text::readListDirected(io.file2, {fileSeeds[0], fileSeeds[1]});
    setSeeds(fileSeeds);
  }
  getSeeds(keptSeeds);

  drawPassNumbers(range, passSize, numbers);
}

}  // namespace alocare::allocation
