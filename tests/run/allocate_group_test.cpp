/*
 * Tests allocateGroup on a run already at the allocation step. AllocationRun opens the result file
 * on channel 1, sets the problem range and group size, and can add student names and a seed file
 * on channel 2. Each test then checks the bytes written, the per-pass state left in RunState, the
 * console's " Size:" lines and the scripted shell's pauses. The cases cover how students split
 * into passes, the duplicate and unallocated sections, clock seeding, refusal of an oversized
 * group and a stop on a missing seed group.
 */
#include "run/allocate_group.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>

#include "run/run_state.h"
#include "shell/open_existing.h"
#include "support/console_fixture.h"
#include "support/file_records.h"
#include "support/scripted_shell.h"
#include "support/temp_folder.h"
#include "text/error_stop.h"
#include "text/fixed_text.h"

namespace alocare::run {
namespace {

using testing::ConsoleFixture;
using testing::ScriptedShell;
using testing::TempFolder;
using testing::padTo;
using testing::records;
using allocation::SeedSet;

// Each search restarts one byte past the previous match, so overlapping matches all count: "aa"
// occurs twice in "aaa".
std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

// One run at the allocation step: the result file open on channel 1 with nothing in it yet,
// the range and the group set, the problemTaken marks sized as the run sequence sizes them.
struct AllocationRun {
  // Members are built in declaration order, so folder, console and shell exist before the
  // constructor body opens files in the folder and takes the console's channel.
  TempFolder folder;
  ConsoleFixture console;
  ScriptedShell shell;
  text::Channels io;
  run::RunState run;

  AllocationRun(std::int32_t first, std::int32_t last, std::int32_t students) {
    // The channel moves into io, but console.output() still returns what the code under test
    // writes.
    io.console = std::move(console.channel);
    // Binary mode keeps the runtime from translating line ends, so the compared bytes are exactly
    // those written.
    text::attachFile(io.file1, std::fopen(folder.file("r.rez").c_str(), "wb"), "r.rez", true);
    run.firstProblem = first;
    run.lastProblem = last;
    // The range is inclusive: 1 to 5 gives 5, while a reversed range such as 5 to 4 gives 0.
    run.problemCount = last - first + 1;
    run.studentCount = students;
    // Clamping to 0 means a reversed range sizes the marks to zero rather than converting a
    // negative count to a huge size_t.
    run.problemTaken.assign(static_cast<std::size_t>(std::max(run.problemCount, 0)), false);
  }

  // With names the result rows carry each name padded to 45 columns before the problem; without
  // them a row is only the index and the problem.
  void withNames(std::initializer_list<std::string> names) {
    run.hasGroupFile = true;
    for (const std::string& name : names) run.studentNames.push_back(text::makeText<37>(name));
  }

  // A re-allocation from a seed file holding `bytes`, open on channel 2.
  void reallocateFrom(std::string_view bytes) {
    folder.write("seeds.dat", bytes);
    // Clearing newAllocation makes the passes take their seeds from the file on channel 2 rather
    // than seeding from the clock.
    run.newAllocation = false;
    shell::openExistingOrStop(io.file2, folder.file("seeds.dat"));
  }

  // The file must be closed before it is read back so every written byte is in it; no more rows
  // can be written afterwards.
  std::string resultBytes() {
    text::close(io.file1);
    return folder.read("r.rez");
  }
};

// Each group is a " seed_k:" line followed by a line holding two integers, with CRLF line ends.
constexpr const char* kTwoSeedGroups =
    " seed_1:\r\n       12345       67890\r\n seed_2:\r\n       13579       24680\r\n";

TEST(Passes, TwoPassesFromASeedFile) {
  // 7 students, problems 1 to 5: passes of 5 and 2, the second pass's students named too.
  AllocationRun a(1, 5, 7);
  a.withNames({"Ana", "Bogdan", "Cristi", "Dana", "Emil", "Fane", "Gelu"});
  // A third group is never read: no third pass runs.
  a.reallocateFrom(std::string(kTwoSeedGroups) + " seed_3:\r\n 1 1\r\n");
  // With 7 students and 5 problems, pass 1 gives each problem once and pass 2 serves the remaining
  // two students.
  allocateGroup(a.run, a.io, a.shell);

  EXPECT_EQ(a.resultBytes(), records({
                                 padTo("   1     Ana", 45) + " 2",
                                 padTo("   2     Bogdan", 45) + " 5",
                                 padTo("   3     Cristi", 45) + " 1",
                                 padTo("   4     Dana", 45) + " 4",
                                 padTo("   5     Emil", 45) + " 3",
                                 padTo("   6     Fane", 45) + " 3",
                                 padTo("   7     Gelu", 45) + " 2",
                                 "",
                                 "",
                                 " Probleme dublate",
                                 " Nr_crt     Numar_Problema_Examen",
                                 "",
                                 "   1   7:   2",
                                 "   5   6:   3",
                                 " (Numar de probleme dublate: 2)",
                             }));
  // Pass 3 never ran, so its count stays 0.
  EXPECT_EQ(a.run.passes[0].count, 5);
  EXPECT_EQ(a.run.passes[1].count, 2);
  EXPECT_EQ(a.run.passes[2].count, 0);
  // When the seeds come from the file, the seeds a pass used equal the seeds it read.
  EXPECT_EQ(a.run.passes[0].seeds, (SeedSet{12345, 67890}));
  EXPECT_EQ(a.run.passes[0].fileSeeds, (SeedSet{12345, 67890}));
  EXPECT_EQ(a.run.passes[1].seeds, (SeedSet{13579, 24680}));
  EXPECT_EQ(a.run.passes[1].fileSeeds, (SeedSet{13579, 24680}));
  // The second pass's problems, 3 then 2, are those of rows 6 and 7 in the result.
  EXPECT_EQ(a.run.passes[1].problems, (std::vector<std::int32_t>{3, 2}));
  EXPECT_TRUE(a.run.passes[2].problems.empty());
  // The first pass handed out every problem in the range, so each mark is set.
  EXPECT_EQ(a.run.problemTaken, std::vector<bool>(5, true));
  // One " Size:" line is written per pass that ran.
  EXPECT_EQ(occurrences(a.console.output(), " Size:"), 2u);
  // No pause is taken because no pass seeds from the clock.
  EXPECT_TRUE(a.shell.sleeps.empty());
}

TEST(Passes, FewerStudentsThanProblemsListsTheUnallocated) {
  AllocationRun a(1, 10, 4);
  // With 4 students and 10 problems a single pass runs, leaving six problems unhanded and listed.
  a.reallocateFrom(" seed_1:\r\n 1 1\r\n");
  allocateGroup(a.run, a.io, a.shell);
  EXPECT_EQ(a.resultBytes(), records({
                                 "   1       5",
                                 "   2       1",
                                 "   3       4",
                                 "   4       2",
                                 "",
                                 "",
                                 " Probleme ne-alocate",
                                 "    3    6    7    8    9   10",
                                 " (Numar de probleme: 6)",
                             }));
  // Mark k stands for problem first + k: problems 1, 2, 4 and 5 are set, matching the four rows.
  EXPECT_EQ(a.run.problemTaken, (std::vector<bool>{true, true, false, true, true, false, false,
                                                   false, false, false}));
}

TEST(Passes, AsManyStudentsAsProblems) {
  AllocationRun a(1, 5, 5);
  // The same seed_1 pair as the first test gives the same first five problems, and with no second
  // pass there is no duplicate section.
  a.reallocateFrom(kTwoSeedGroups);
  allocateGroup(a.run, a.io, a.shell);
  EXPECT_EQ(a.resultBytes(), records({
                                 "   1       2",
                                 "   2       5",
                                 "   3       1",
                                 "   4       4",
                                 "   5       3",
                                 "",
                                 " Probleme ne-alocate: 0",
                             }));
  // A second seed group exists in the file, but only one pass runs and reads seeds.
  EXPECT_EQ(occurrences(a.console.output(), " Size:"), 1u);
}

TEST(Passes, ThreePassesListBothDuplicateSections) {
  // 2N + 1 students. Passes 1 and 2 start from the same pair, so they draw the same numbers;
  // pass 3 (one student) starts from the pair that drew 3 first for a pass of two, so its
  // first real is at least 0.75 and maps to 2 in a pass of one.
  AllocationRun a(1, 5, 11);
  a.reallocateFrom(
      " seed_1:\r\n 12345 67890\r\n seed_2:\r\n 12345 67890\r\n seed_3:\r\n 13579 24680\r\n");
  allocateGroup(a.run, a.io, a.shell);
  EXPECT_EQ(a.resultBytes(), records({
                                 "   1       2",
                                 "   2       5",
                                 "   3       1",
                                 "   4       4",
                                 "   5       3",
                                 "   6       2",
                                 "   7       5",
                                 "   8       1",
                                 "   9       4",
                                 "  10       3",
                                 "  11       2",
                                 "",
                                 "",
                                 " Probleme dublate",
                                 " Nr_crt     Numar_Problema_Examen",
                                 "",
                                 "   1   6:   2",
                                 "   2   7:   5",
                                 "   3   8:   1",
                                 "   4   9:   4",
                                 "   5  10:   3",
                                 " (Numar de probleme dublate: 5)",
                                 "",
                                 "   6  11:   2",
                                 " (Numar de probleme dublate: 1)",
                             }));
  // Pass 3 takes the third group's seeds.
  EXPECT_EQ(a.run.passes[2].seeds, (SeedSet{13579, 24680}));
  // Each duplicate pass adds a section with its own count, and each pass writes one " Size:" line.
  EXPECT_EQ(occurrences(a.console.output(), " Size:"), 3u);
}

TEST(Passes, RangeOfOneProblem) {
  struct Case {
    std::int32_t students;
    std::string expected;
  };
  const Case cases[] = {
      {2, records({"   1       4", "   2       4", "", "", " Probleme dublate",
                   " Nr_crt     Numar_Problema_Examen", "", "   1   2:   4",
                   " (Numar de probleme dublate: 1)"})},
      {3, records({"   1       4", "   2       4", "   3       4", "", "", " Probleme dublate",
                   " Nr_crt     Numar_Problema_Examen", "", "   1   2:   4",
                   " (Numar de probleme dublate: 1)", "", "   2   3:   4",
                   " (Numar de probleme dublate: 1)"})},
  };
  for (const Case& c : cases) {
    // Each pass serves one student and the range holds only problem 4, so every student after the
    // first is listed as a duplicate in a section of its own.
    AllocationRun a(4, 4, c.students);  // new allocation, seeded from the scripted clock
    allocateGroup(a.run, a.io, a.shell);
    EXPECT_EQ(a.resultBytes(), c.expected) << c.students;
    // One pause before each clock seeding: one per pass that ran.
    EXPECT_EQ(a.shell.sleeps, std::vector<std::int32_t>(static_cast<std::size_t>(c.students), 800));
  }
}

// With zero students, pass 1 still reads its seeds but draws nothing, so all three problems are
// listed as unallocated.
TEST(Passes, NoStudentsStillSeedsPassOne) {
  AllocationRun a(1, 3, 0);
  a.reallocateFrom(" seed_1:\r\n 777 888\r\n");
  allocateGroup(a.run, a.io, a.shell);
  EXPECT_EQ(a.resultBytes(), records({"", "", " Probleme ne-alocate", "    1    2    3",
                                      " (Numar de probleme: 3)"}));
  EXPECT_EQ(a.run.passes[0].fileSeeds, (SeedSet{777, 888}));
  EXPECT_EQ(a.run.passes[0].seeds, (SeedSet{777, 888}));
  EXPECT_TRUE(a.run.passes[0].problems.empty());
  EXPECT_EQ(occurrences(a.console.output(), " Size:"), 1u);
}

// A group is refused when students exceed three times the problem count: 16 > 3 × 5, and with the
// reversed range 5 to 4 even one student exceeds 3 × 0.
TEST(Passes, GroupTooLargeForThreePassesIsRefusedBeforeAnyDraw) {
  struct Case {
    std::int32_t first;
    std::int32_t last;
    std::int32_t students;
    std::string message;
  };
  const Case cases[] = {
      {1, 5, 16,
       "Grupa refuzata: 16 studenti depasesc de trei ori numarul de probleme (5) al intervalului "
       "1-5; alegeti un interval mai mare."},
      {5, 4, 1,
       "Grupa refuzata: 1 studenti depasesc de trei ori numarul de probleme (0) al intervalului "
       "5-4; alegeti un interval mai mare."},
  };
  for (const Case& c : cases) {
    AllocationRun a(c.first, c.last, c.students);
    try {
      allocateGroup(a.run, a.io, a.shell);
      ADD_FAILURE() << "no error stop for " << c.students;
    } catch (const text::ErrorStop& stop) {
      EXPECT_EQ(std::string(stop.what()), c.message);
    }
    // The refusal comes before any draw, so nothing reaches the result file or the console and no
    // pause is taken.
    EXPECT_EQ(a.resultBytes(), "");
    EXPECT_EQ(a.console.output(), "");
    EXPECT_TRUE(a.shell.sleeps.empty());
  }
}

// Seven students need a second pass and its seed_2 group is absent, so the stop comes after pass 1
// has already written its five rows.
TEST(Passes, MissingSeedGroupStopsAfterTheRowsOfTheEarlierPass) {
  AllocationRun a(1, 5, 7);
  a.reallocateFrom(" seed_1:\r\n 12345 67890\r\n");
  EXPECT_THROW(allocateGroup(a.run, a.io, a.shell), text::ErrorStop);
  EXPECT_EQ(a.resultBytes(), records({"   1       2", "   2       5", "   3       1",
                                      "   4       4", "   5       3"}));
}


}  // namespace
}  // namespace alocare::run
