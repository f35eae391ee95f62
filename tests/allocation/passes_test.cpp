/*
 * Tests the pass arithmetic, the duplicate search and whole runs of allocateGroup, checking the
 * bytes written to the result file. AllocationRun builds one run at the allocation step: an empty
 * result file on channel 1, and optionally student names and a seed file on channel 2. A test then
 * calls allocateGroup and reads the file with resultBytes. Seed files make the drawn problems
 * repeatable, so the expected rows are fixed. Runs without a seed file are checked only where the
 * outcome cannot depend on the clock.
 */
#include "allocation/passes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <numeric>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "run/run_state.h"
#include "shell/open_existing.h"
#include "support/console_fixture.h"
#include "support/file_records.h"
#include "support/scripted_shell.h"
#include "support/temp_folder.h"
#include "text/error_stop.h"
#include "text/fixed_text.h"

namespace alocare::allocation {
namespace {

using testing::ConsoleFixture;
using testing::ScriptedShell;
using testing::TempFolder;
using testing::padTo;
using testing::records;

// Counts overlapping matches, because each search resumes one character after the last hit: "aa"
// occurs 3 times in "aaaa". The tests use it to count the console's " Size:" lines, one per pass
// that ran.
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
  // Holds r.rez and seeds.dat, the two files a run reads and writes.
  TempFolder folder;
  ConsoleFixture console;
  ScriptedShell shell;
  // console comes from the fixture, file1 is the result file, and file2 is the seed file once
  // reallocateFrom has run.
  text::Channels io;
  run::RunState run;

  // A reversed range such as 5..4 gives problemCount 0 or less. problemTaken is sized with
  // max(count, 0) so the negative count never becomes a huge size_t. Without reallocateFrom,
  // RangeOfOneProblem relies on the run staying a new allocation seeded from the scripted clock.
  AllocationRun(std::int32_t first, std::int32_t last, std::int32_t students) {
    io.console = std::move(console.channel);
    // Opened in binary write mode, so the CRLF line ends that records() builds reach the file
    // unchanged.
    text::attachFile(io.file1, std::fopen(folder.file("r.rez").c_str(), "wb"), "r.rez", true);
    run.firstProblem = first;
    run.lastProblem = last;
    run.problemCount = last - first + 1;
    run.studentCount = students;
    run.problemTaken.assign(static_cast<std::size_t>(std::max(run.problemCount, 0)), false);
  }

  // Setting hasGroupFile makes each result row carry the student's name. The rows are then padded
  // to 45 columns before the problem number, as TwoPassesFromASeedFile expects.
  void withNames(std::initializer_list<std::string> names) {
    run.hasGroupFile = true;
    for (const std::string& name : names) run.studentNames.push_back(text::makeText<37>(name));
  }

  // A re-allocation from a seed file holding `bytes`, open on channel 2.
  void reallocateFrom(std::string_view bytes) {
    // The file must exist before openExistingOrStop opens it. newAllocation false makes each pass
    // read its pair from channel 2 instead of seeding from the clock.
    folder.write("seeds.dat", bytes);
    run.newAllocation = false;
    shell::openExistingOrStop(io.file2, folder.file("seeds.dat"));
  }

  // Closes channel 1 first, so everything written reaches the file before it is read. Call it
  // once, after the run.
  std::string resultBytes() {
    text::close(io.file1);
    return folder.read("r.rez");
  }
};

// Two groups, each a header line and then a pair, with CRLF line ends. Pass 1 reads seed_1 and
// pass 2 reads seed_2.
constexpr const char* kTwoSeedGroups =
    " seed_1:\r\n       12345       67890\r\n seed_2:\r\n       13579       24680\r\n";

// Pass 1 takes up to `problems` students, pass 2 the next `problems`, and pass 3 the rest: 11
// students on 5 problems give 5, 5, 1. In the last case, pass 2 gets 2147483647 - 2^30 =
// 1073741823 and pass 3 gets none.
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

// Students 1 to 5 hold problems 2, 5, 1, 4, 3, and students 6 and 7 hold 3 and 2. Rows are
// (earlier student, later student, problem). Student 1 pairs with 7 and student 5 with 6, so the
// rows are ordered by the earlier student even though student 6 comes first.
TEST(Passes, DuplicatesInOrderOfTheEarlierStudent) {
  const std::vector<std::int32_t> earlier = {2, 5, 1, 4, 3};
  const std::vector<std::int32_t> later = {3, 2};
  EXPECT_EQ(findDuplicates(earlier, 1, later, 6),
            (std::vector<output::DuplicateRow>{{1, 7, 2}, {5, 6, 3}}));
  // Every pair counts, the later students ascending for each earlier one.
  const std::vector<std::int32_t> same = {4, 4};
  // Earlier students 3 and 4 and later students 10 and 11 all hold 4, so 2 x 2 pairs give four
  // rows.
  EXPECT_EQ(findDuplicates(same, 3, same, 10),
            (std::vector<output::DuplicateRow>{{3, 10, 4}, {3, 11, 4}, {4, 10, 4}, {4, 11, 4}}));
  const std::vector<std::int32_t> other = {1, 6};
  // Only problem 1 is shared (student 3); problem 6 appears in no earlier student.
  EXPECT_TRUE(findDuplicates(earlier, 1, other, 6).size() == 1);
  EXPECT_TRUE(findDuplicates(earlier, 1, {}, 6).empty());
}

// The comparison of every pair, in the order the report lists the pairs.
std::vector<output::DuplicateRow> literalDuplicates(const std::vector<std::int32_t>& earlier,
                                                   std::int32_t earlierFirst,
                                                   const std::vector<std::int32_t>& later,
                                                   std::int32_t laterFirst) {
  // The nested loops give the order of earlier index, then later index. This is the order
  // findDuplicates is expected to reproduce.
  std::vector<output::DuplicateRow> rows;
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
  // Both ends of the 32-bit type are included, where a difference or a one-past-the-end value
  // would overflow int32.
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
      // Earlier holds distinct numbers here, and every later value is drawn from them. So each
      // later student matches exactly one earlier student, as after a full pass.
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
      // Pass 1 numbers its students from 1 to 3000; the later pass numbers on from where the
      // earlier one ends.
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

// Pass 1 draws 2, 5, 1, 4, 3 from (12345, 67890) and pass 2 draws 3, 2 from (13579, 24680). This
// gives the same two duplicates as the findDuplicates case above.
TEST(Passes, TwoPassesFromASeedFile) {
  // 7 students, problems 1 to 5: passes of 5 and 2, the second pass's students named too.
  AllocationRun a(1, 5, 7);
  a.withNames({"Ana", "Bogdan", "Cristi", "Dana", "Emil", "Fane", "Gelu"});
  // A third group is never read: no third pass runs.
  a.reallocateFrom(std::string(kTwoSeedGroups) + " seed_3:\r\n 1 1\r\n");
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
  EXPECT_EQ(a.run.pass1Count, 5);
  EXPECT_EQ(a.run.pass2Count, 2);
  EXPECT_EQ(a.run.pass3Count, 0);
  EXPECT_EQ(a.run.seeds1, (SeedSet{12345, 67890}));
  // Both pairs already lie inside the folding ranges, so the pairs read from the file and the
  // pairs in use are equal.
  EXPECT_EQ(a.run.fileSeeds1, (SeedSet{12345, 67890}));
  EXPECT_EQ(a.run.seeds2, (SeedSet{13579, 24680}));
  EXPECT_EQ(a.run.fileSeeds2, (SeedSet{13579, 24680}));
  EXPECT_EQ(a.run.pass2Problems, (std::vector<std::int32_t>{3, 2}));
  EXPECT_TRUE(a.run.pass3Problems.empty());
  // Pass 1 alone covers all five problems.
  EXPECT_EQ(a.run.problemTaken, std::vector<bool>(5, true));
  EXPECT_EQ(occurrences(a.console.output(), " Size:"), 2u);
  // A re-allocation never seeds from the clock, so it never pauses.
  EXPECT_TRUE(a.shell.sleeps.empty());
}

// Four draws from (1, 1) leave problems 3 and 6 to 10. They are listed ascending, and problemTaken
// marks problem p at index p - first.
TEST(Passes, FewerStudentsThanProblemsListsTheUnallocated) {
  AllocationRun a(1, 10, 4);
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
  EXPECT_EQ(a.run.problemTaken, (std::vector<bool>{true, true, false, true, true, false, false,
                                                   false, false, false}));
}

// With one pass, only seed_1 is read. It gives the same 2, 5, 1, 4, 3 as in
// TwoPassesFromASeedFile, and the report ends with a count of 0.
TEST(Passes, AsManyStudentsAsProblems) {
  AllocationRun a(1, 5, 5);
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
  // Pass 3 (student 11) is listed against pass 2 only. Student 1 also holds 2 but has no row with
  // student 11.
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
  EXPECT_EQ(a.run.seeds3, (SeedSet{13579, 24680}));
  EXPECT_EQ(occurrences(a.console.output(), " Size:"), 3u);
}

// In a one-problem range every draw maps to that problem, so the rows do not depend on the clock.
// Each later pass gets its own duplicate section against the pass before it.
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
    AllocationRun a(4, 4, c.students);  // new allocation, seeded from the scripted clock
    allocateGroup(a.run, a.io, a.shell);
    EXPECT_EQ(a.resultBytes(), c.expected) << c.students;
    // One pause before each clock seeding: one per pass that ran.
    EXPECT_EQ(a.shell.sleeps, std::vector<std::int32_t>(static_cast<std::size_t>(c.students), 800));
  }
}

// Pass 1 reads and keeps its pair even though it draws nothing, and all three problems are
// reported unallocated.
TEST(Passes, NoStudentsStillSeedsPassOne) {
  AllocationRun a(1, 3, 0);
  a.reallocateFrom(" seed_1:\r\n 777 888\r\n");
  allocateGroup(a.run, a.io, a.shell);
  EXPECT_EQ(a.resultBytes(), records({"", "", " Probleme ne-alocate", "    1    2    3",
                                      " (Numar de probleme: 3)"}));
  EXPECT_EQ(a.run.fileSeeds1, (SeedSet{777, 888}));
  EXPECT_EQ(a.run.seeds1, (SeedSet{777, 888}));
  EXPECT_TRUE(a.run.pass1Problems.empty());
  EXPECT_EQ(occurrences(a.console.output(), " Size:"), 1u);
}

// The limit is three times the problem count: 15 students fit 1..5, and 3 fit 7..7. The reversed
// range 5..4 has no problems, so only an empty group passes; 1 student on -3..-9 is refused.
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

// The refusal comes before any seeding or drawing, so there is no output, no console line and no
// pause. The reversed range reports its problem count as 0.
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
    // Catching the stop lets the message text be compared; ADD_FAILURE marks a run that returns
    // without one.
    try {
      allocateGroup(a.run, a.io, a.shell);
      ADD_FAILURE() << "no error stop for " << c.students;
    } catch (const text::ErrorStop& stop) {
      EXPECT_EQ(std::string(stop.what()), c.message);
    }
    EXPECT_EQ(a.resultBytes(), "");
    EXPECT_EQ(a.console.output(), "");
    EXPECT_TRUE(a.shell.sleeps.empty());
  }
}

// Seven students need a second pass, but the file holds only seed_1. Pass 1's rows are already
// written when the stop comes, and no duplicate section follows.
TEST(Passes, MissingSeedGroupStopsAfterTheRowsOfTheEarlierPass) {
  AllocationRun a(1, 5, 7);
  a.reallocateFrom(" seed_1:\r\n 12345 67890\r\n");
  EXPECT_THROW(allocateGroup(a.run, a.io, a.shell), text::ErrorStop);
  EXPECT_EQ(a.resultBytes(), records({"   1       2", "   2       5", "   3       1",
                                      "   4       4", "   5       3"}));
}

}  // namespace
}  // namespace alocare::allocation
