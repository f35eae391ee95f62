#include "allocation/problem_draw.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "allocation/generator.h"
#include "shell/open_existing.h"
#include "support/console_fixture.h"
#include "support/scripted_shell.h"
#include "support/temp_folder.h"
#include "text/channel.h"
#include "text/error_stop.h"

namespace alocare::allocation {
namespace {

using Numbers = std::vector<std::int32_t>;

constexpr const char* kSizeLines = "\n Size:  2\n";
constexpr const char* kWaitingLines = "\n Waiting 0.8 sec ...\n";

// One pass's surroundings: a collected console, a scripted shell (its clock at
// 2013-01-06 14:05:07 UTC, 0 ms after the start) and, for a re-allocation, a seed file on
// channel 2.
struct DrawTest : ::testing::Test {
  testing::ConsoleFixture console{"\n"};  // nothing is read; not empty, for fwrite's sake
  testing::TempFolder folder;
  testing::ScriptedShell shell;
  text::Channels io;
  SeedSet kept{-7, -7};
  SeedSet fromFile{-7, -7};

  DrawTest() { io.console = std::move(console.channel); }

  std::string openSeedFile(std::string_view bytes) {
    folder.write("seeds.dat", bytes);
    const std::string path = folder.file("seeds.dat");
    EXPECT_TRUE(shell::openExisting(io.file2, path));
    return path;
  }

  Numbers draw(ProblemRange range, bool newAllocation, std::int32_t passSize) {
    Numbers numbers(static_cast<std::size_t>(passSize > 0 ? passSize : 0));
    drawProblems(io, shell, range, newAllocation, kept, fromFile, passSize, numbers);
    return numbers;
  }

  // The message of the error stop that `action` ends in; empty when it ends normally.
  template <typename Action>
  std::string stopMessage(Action action) {
    try {
      action();
    } catch (const text::ErrorStop& stop) {
      return stop.what();
    }
    return {};
  }
};

TEST_F(DrawTest, NewAllocationWaitsThenSeedsFromTheClock) {
  EXPECT_EQ(draw({1, 5}, true, 5), (Numbers{5, 3, 4, 2, 1}));
  EXPECT_EQ(console.output(), std::string(kSizeLines) + kWaitingLines);
  EXPECT_EQ(shell.sleeps, std::vector<std::int32_t>{800});
  // The clock is read after the pause: 1357481107 s + 800 ms = 0x50E987B3, rotated, folded.
  EXPECT_EQ(kept, (SeedSet{129192255, 2067074712}));
  EXPECT_EQ(fromFile, (SeedSet{-7, -7}));  // a new allocation leaves it alone
}

TEST_F(DrawTest, ConsecutiveNewPassesSeedDifferently) {
  EXPECT_EQ(draw({1, 30}, true, 10), (Numbers{10, 5, 8, 9, 3, 1, 11, 7, 4, 2}));
  const SeedSet first = kept;
  draw({1, 30}, true, 10);
  EXPECT_NE(kept, first);
  EXPECT_EQ(shell.sleeps, (std::vector<std::int32_t>{800, 800}));
  EXPECT_EQ(console.output(), std::string(kSizeLines) + kWaitingLines + kSizeLines + kWaitingLines);
}

TEST_F(DrawTest, ReallocationReplaysTheSeedFile) {
  openSeedFile(" seed_1:\r\n       12345       67890\r\n seed_2:\r\n           1           1\r\n");
  EXPECT_EQ(draw({1, 5}, false, 5), (Numbers{2, 5, 1, 4, 3}));
  EXPECT_EQ(fromFile, (SeedSet{12345, 67890}));
  EXPECT_EQ(kept, (SeedSet{12345, 67890}));
  EXPECT_EQ(draw({1, 10}, false, 4), (Numbers{5, 1, 4, 2}));
  EXPECT_EQ(kept, (SeedSet{1, 1}));
  EXPECT_EQ(console.output(), std::string(kSizeLines) + kSizeLines);  // no waiting line
  EXPECT_TRUE(shell.sleeps.empty());
}

TEST_F(DrawTest, SeedGroupsReadInEveryForm) {
  const char* const files[] = {
      " seed_1:\r\n       12345       67890\r\n",
      " seed_1:\n       12345       67890\n",            // plain line ends
      " seed_1:\r\n       12345\r\n       67890\r\n",    // values split over two lines
      " seed_1:\r\n12345,67890\r\n",                     // comma-separated
      " seed_1:\r\n  12345 , 67890  trailing words\r\n", // the rest of the line is dropped
      " seed_3:\r\n       12345       67890\r\n",        // read by position, not by label
      "anything at all\r\n\r\n\r\n 12345\t67890\r\n",    // empty lines are skipped
  };
  for (const char* file : files) {
    openSeedFile(file);
    fromFile = kept = {-7, -7};
    EXPECT_EQ(draw({1, 5}, false, 5), (Numbers{2, 5, 1, 4, 3})) << file;
    EXPECT_EQ(fromFile, (SeedSet{12345, 67890})) << file;
    EXPECT_EQ(kept, (SeedSet{12345, 67890})) << file;
  }
}

TEST_F(DrawTest, SeedsOutsideTheRangesAreFolded) {
  openSeedFile(" seed_1:\r\n          -1          -1\r\n");
  EXPECT_EQ(draw({1, 3}, false, 3), (Numbers{2, 3, 1}));
  EXPECT_EQ(fromFile, (SeedSet{-1, -1}));  // as read
  EXPECT_EQ(kept, (SeedSet{171, 499}));    // as drawn with, and as recorded
}

TEST_F(DrawTest, EmptyPassStillSeeds) {
  openSeedFile(" seed_1:\r\n           5           6\r\n seed_2:\r\n    76763455  1228213912\r\n");
  EXPECT_EQ(draw({11, 20}, false, 0), Numbers{});
  EXPECT_EQ(kept, (SeedSet{5, 6}));
  EXPECT_EQ(draw({11, 20}, false, 4), (Numbers{12, 13, 14, 11}));  // the second group
  EXPECT_EQ(kept, (SeedSet{76763455, 1228213912}));

  draw({11, 20}, true, -1);
  EXPECT_EQ(shell.sleeps, std::vector<std::int32_t>{800});
  EXPECT_EQ(kept, (SeedSet{129192255, 2067074712}));
  EXPECT_EQ(console.output(), std::string(kSizeLines) + kSizeLines + kSizeLines + kWaitingLines);
}

TEST_F(DrawTest, RangeOfOneProblem) {
  openSeedFile(" seed_1:\r\n 1 1\r\n");
  EXPECT_EQ(draw({7, 7}, false, 1), Numbers{7});  // u = 0.999999642: k = 1, 8 -> 7
}

TEST_F(DrawTest, UnreadableSeedGroupsStopWithThePlace) {
  const std::string kNoGroupLeft =
      "inca o grupa de seminte (fisierul seed are mai putine grupe decat trecerile rularii), "
      "s-a gasit sfarsitul fisierului.";
  struct Case {
    const char* file;
    std::int32_t passes;  // the last one fails
    std::string where;
  };
  const Case cases[] = {
      // A seed file with fewer groups than the run has passes says so.
      {" seed_1:\r\n 1 2\r\n", 2, "linia 3: se astepta " + kNoGroupLeft},
      {"", 1, "linia 1: se astepta " + kNoGroupLeft},
      {" seed_1:\r\n", 1, "linia 2: se astepta un numar intreg, s-a gasit sfarsitul fisierului."},
      {" seed_1:\r\n 12345\r\n", 1,
       "linia 3: se astepta un numar intreg, s-a gasit sfarsitul fisierului."},
      {" seed_1:\r\n 12345 x\r\n", 1, "linia 2: se astepta un numar intreg, s-a gasit 'x'."},
      {" seed_1:\r\n 12345 1.5\r\n", 1, "linia 2: se astepta un numar intreg, s-a gasit '1.5'."},
      {" seed_1:\r\n 1 2\r\n seed_2:\r\n 3 9999999999\r\n", 2,
       "linia 4: se astepta un numar intreg, s-a gasit '9999999999'."},
  };
  for (const Case& c : cases) {
    const std::string path = openSeedFile(c.file);
    for (std::int32_t pass = 1; pass < c.passes; ++pass) draw({1, 5}, false, 2);
    EXPECT_EQ(stopMessage([&] { draw({1, 5}, false, 2); }),
              "Eroare de intrare: fisierul '" + path + "', " + c.where)
        << c.file;
  }
}

TEST_F(DrawTest, PassLargerThanTheRangeStopsBeforeAnything) {
  setSeeds({3, 4});
  EXPECT_EQ(stopMessage([&] { draw({1, 10}, true, 11); }),
            "Eroare interna: o trecere cere 11 probleme diferite, dar domeniul 1-10 are doar 10.");
  EXPECT_EQ(console.output(), "");
  EXPECT_TRUE(shell.sleeps.empty());
  SeedSet seeds{};
  getSeeds(seeds);
  EXPECT_EQ(seeds, (SeedSet{3, 4}));  // neither seeded nor drawn
}

TEST_F(DrawTest, NumbersMustHoldThePass) {
  Numbers numbers(3);
  EXPECT_EQ(stopMessage([&] {
              drawProblems(io, shell, {1, 10}, true, kept, fromFile, 4, numbers);
            }),
            "Eroare interna: o trecere de 4 studenti primeste loc pentru 3 numere.");
}

}  // namespace
}  // namespace alocare::allocation
