#include "output/report.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "run/run_state.h"
#include "support/file_records.h"
#include "support/scripted_shell.h"
#include "support/temp_folder.h"
#include "text/fixed_text.h"

namespace alocare::output {
namespace {

using testing::ScriptedShell;
using testing::TempFolder;
using testing::WrittenFile;
using testing::padTo;
using testing::records;

std::string blanks(std::size_t count) { return std::string(count, ' '); }

// A run after a group file whose first line is `heading`.
run::RunState groupFileRun(std::string_view heading, std::int32_t digitsStart,
                           std::vector<std::string> names) {
  run::RunState run;
  run.hasGroupFile = true;
  text::assign(run.groupHeading, heading);
  run.groupHeadingLength = text::trimmedLength(run.groupHeading);
  run.groupDigitsStart = digitsStart;
  run.studentCount = static_cast<std::int32_t>(names.size());
  for (const std::string& name : names) run.studentNames.push_back(text::makeText<37>(name));
  return run;
}

void setTask(run::RunState& run, char examDigit, std::int32_t setNumber, std::int32_t first,
             std::int32_t last, std::int32_t firstDigits, std::int32_t lastDigits,
             std::int32_t countDigits) {
  run.examDigit.chars[0] = examDigit;
  run.setNumber = setNumber;
  run.firstProblem = first;
  run.lastProblem = last;
  run.firstDigits = firstDigits;
  run.lastDigits = lastDigits;
  run.problemCount = last - first + 1;
  run.countDigits = countDigits;
}

TEST(Report, WholeResultFileOfAGroupFileRun) {
  run::RunState run = groupFileRun("Grupa 3112", 7, {"Ana Pop", "Ion Ionescu", "Dan Vasile"});
  setTask(run, '1', 2, 1, 5, 1, 1, 1);
  ScriptedShell shell;  // 2013-01-06 14:05:09
  WrittenFile file;

  writeReportHeader(run, file.channel);
  writeTableHeading(run, file.channel);
  const std::vector<std::int32_t> problems = {4, 2, 5};
  writeRows(run, file.channel, 1, problems);
  const std::vector<std::int32_t> unallocated = {1, 3};
  writeUnallocatedList(file.channel, unallocated);
  writeClosingReportLines(run, file.channel, shell);

  EXPECT_EQ(file.bytes(), records({
                              " Grupa: 3112",
                              " Numar de Studenti:   3",
                              "",
                              " Problema de Examen Nr.: 1",
                              "",
                              " Set de Probleme: #2",
                              " Numere Probleme: 1-5  (5 probleme)",
                              "",
                              " Nr_crt" + blanks(2) + "Nume Student" + blanks(24) +
                                  "Numar_Problema_Examen",
                              "",
                              "   1" + blanks(5) + "Ana Pop" + blanks(29) + " 4",
                              "   2" + blanks(5) + "Ion Ionescu" + blanks(25) + " 2",
                              "   3" + blanks(5) + "Dan Vasile" + blanks(26) + " 5",
                              "",
                              "",
                              " Probleme ne-alocate",
                              "    1    3",
                              " (Numar de probleme: 2)",
                              "",
                              " 2013-01-06   14:05:09",
                          }));
  EXPECT_EQ(run.dateText.view(), "2013-01-06");
  EXPECT_EQ(run.timeText.view(), "14:05:09");
}

TEST(Report, HeaderLines) {
  struct Case {
    run::RunState run;
    std::string expected;
  };
  std::vector<Case> cases;
  {
    // A typed group of blanks leaves the designation empty; set 10 does not fit I1.
    run::RunState run;
    run.studentCount = 0;
    setTask(run, '2', 10, 1, 100, 1, 3, 3);
    cases.push_back({run, records({" Grupa: ", " Numar de Studenti:   0", "",
                                   " Problema de Examen Nr.: 2", "", " Set de Probleme: #*",
                                   " Numere Probleme: 1-100  (100 probleme)", ""})});
  }
  {
    // A manual entry shows what was typed; a negative set number does not fit I1 either.
    run::RunState run;
    text::assign(run.groupText, "3112");
    run.groupTextLength = 4;
    run.studentCount = 12345;
    setTask(run, '0', -1, 7, 40, 1, 2, 2);
    cases.push_back({run, records({" Grupa: 3112", " Numar de Studenti:****", "",
                                   " Problema de Examen Nr.: 0", "", " Set de Probleme: #*",
                                   " Numere Probleme: 7-40  (34 probleme)", ""})});
  }
  {
    // A group file shows its first line from the group number on.
    run::RunState run = groupFileRun("  Grupa 5 anul II", 9, {"Ana"});
    setTask(run, '1', 9, 1, 1, 1, 1, 1);
    cases.push_back({run, records({" Grupa: 5 anul II", " Numar de Studenti:   1", "",
                                   " Problema de Examen Nr.: 1", "", " Set de Probleme: #9",
                                   " Numere Probleme: 1-1  (1 probleme)", ""})});
  }
  for (const Case& c : cases) {
    WrittenFile file;
    writeReportHeader(c.run, file.channel);
    EXPECT_EQ(file.bytes(), c.expected);
  }
}

TEST(Report, TableHeadingWithoutNames) {
  run::RunState run;
  WrittenFile file;
  writeTableHeading(run, file.channel);
  EXPECT_EQ(file.bytes(), records({" Nr_crt   Numar_Problema_Examen", ""}));
}

TEST(Report, LongNamesMoveTheProblemNumberRight) {
  const std::string name35 = "Popescu-Ionescu Maria Magdalena Ana";
  const std::string name36 = name35 + "B";
  const std::string name37 = name36 + "C";
  ASSERT_EQ(name35.size(), 35u);
  run::RunState run = groupFileRun("Grupa 1", 7, {name35, name36, name37, "Ana", name37});
  const std::vector<std::int32_t> problems = {7, 12, 12, 100, 100};
  WrittenFile file;
  writeRows(run, file.channel, 1, problems);
  EXPECT_EQ(file.bytes(),
            records({
                // Below 36 characters: the number at columns 46 and 47, column 45 blank.
                "   1" + blanks(5) + name35 + blanks(1) + " 7",
                // 36 and 37 characters: column 47 blank, the number at columns 48 and 49.
                "   2" + blanks(5) + name36 + blanks(2) + "12",
                "   3" + blanks(5) + name37 + blanks(1) + "12",
                // Three digits do not fit I2, in either kind of row.
                padTo("   4     Ana", 45) + "**",
                "   5" + blanks(5) + name37 + blanks(1) + "**",
            }));
}

TEST(Report, RowsWithoutNames) {
  run::RunState run;  // no group file
  const std::vector<std::int32_t> problems = {5, 999, 1000, -12};
  WrittenFile file;
  writeRows(run, file.channel, 9998, problems);
  EXPECT_EQ(file.bytes(), records({
                              "9998       5",
                              "9999     999",
                              "****     ***",  // student 10000 and problem 1000
                              "****     -12",
                          }));
}

TEST(Report, RowsOfALaterPassCarryTheirStudentsNames) {
  run::RunState run = groupFileRun("Grupa 1", 7, {"Unu", "Doi", "Trei", "Patru"});
  const std::vector<std::int32_t> problems = {2, 1};
  WrittenFile file;
  writeRows(run, file.channel, 3, problems);
  EXPECT_EQ(file.bytes(), records({
                              padTo("   3     Trei", 45) + " 2",
                              padTo("   4     Patru", 45) + " 1",
                          }));
}

TEST(Report, UnallocatedListStaysOnOneLine) {
  std::vector<std::int32_t> problems;
  for (std::int32_t p = 21; p <= 30; ++p) problems.push_back(p);
  WrittenFile file;
  writeUnallocatedList(file.channel, problems);
  EXPECT_EQ(file.bytes(), records({"", "", " Probleme ne-alocate",
                                   "   21   22   23   24   25   26   27   28   29   30",
                                   " (Numar de probleme: 10)"}));
}

TEST(Report, NoUnallocatedProblems) {
  WrittenFile file;
  writeNoUnallocatedProblems(file.channel);
  EXPECT_EQ(file.bytes(), records({"", " Probleme ne-alocate: 0"}));
}

TEST(Report, DuplicateSections) {
  WrittenFile file;
  writeDuplicateHeading(file.channel);
  const std::vector<DuplicateRow> first = {{1, 7, 2}, {5, 6, 3}};
  writeDuplicateList(file.channel, first);
  writeDuplicateListGap(file.channel);
  const std::vector<DuplicateRow> second = {{10, 10001, 1000}};
  writeDuplicateList(file.channel, second);
  EXPECT_EQ(file.bytes(), records({
                              "",
                              "",
                              " Probleme dublate",
                              " Nr_crt     Numar_Problema_Examen",
                              "",
                              "   1   7:   2",
                              "   5   6:   3",
                              " (Numar de probleme dublate: 2)",
                              "",
                              "  10****:1000",
                              " (Numar de probleme dublate: 1)",
                          }));
}

TEST(Report, EmptyDuplicateListsStillCountZero) {
  WrittenFile file;
  writeDuplicateHeading(file.channel);
  writeDuplicateList(file.channel, {});
  writeDuplicateListGap(file.channel);
  writeDuplicateList(file.channel, {});
  EXPECT_EQ(file.bytes(), records({"", "", " Probleme dublate",
                                   " Nr_crt     Numar_Problema_Examen", "",
                                   " (Numar de probleme dublate: 0)", "",
                                   " (Numar de probleme dublate: 0)"}));
}

TEST(Report, ClosingLinesOfAReallocation) {
  run::RunState run;
  run.newAllocation = false;
  text::storeCString(run.seedFileName.span(), "C:\\Dat\\Seed_1 (1-30) Grupa 5.dat");
  ScriptedShell shell;
  shell.now = {2013, 1, 6, 9, 5, 7};
  WrittenFile file;
  writeClosingReportLines(run, file.channel, shell);
  EXPECT_EQ(file.bytes(), records({"", " 2013-01-06   09:05:07", "",
                                   " [Re-alocare, cu: \"Seed_1 (1-30) Grupa 5.dat\"]"}));
  EXPECT_EQ(run.dateText.view(), "2013-01-06");
  EXPECT_EQ(run.timeText.view(), "09:05:07");
}

TEST(Report, SeedFileNameShownInTheNote) {
  struct Case {
    std::string path;
    std::string shown;
  };
  const Case cases[] = {
      {"C:\\Dat\\Seed_1 (1-30) Grupa 5.dat", "Seed_1 (1-30) Grupa 5.dat"},
      {"/home/ana/Dat/Seed_2 (7-40) Grupa 5[1].dat", "Seed_2 (7-40) Grupa 5[1].dat"},
      {"Seed_1.dat", "Seed_1.dat"},
      // Trailing blanks of the base name go; the extension keeps at most 5 characters.
      {"D:/x/Seed .dat", "Seed.dat"},
      {"/x/seeds.backup", "seeds.back"},
      {"/x/arhiva.tar.gz", "arhiva.tar.gz"},
      // A dot in a folder name is no extension.
      {"/x.y/seeds", "seeds"},
      // The chooser's name ends at its NUL byte; a blank-padded name at its last letter.
      {std::string("Seed_1.dat\0old.dat", 18), "Seed_1.dat"},
      {"Seed_1.dat" + blanks(40), "Seed_1.dat"},
  };
  for (const Case& c : cases) {
    text::FixedText<260> path;
    text::assign(path, c.path);
    EXPECT_EQ(seedFileNameShown(path.view()), c.shown) << c.path;
  }
}

}  // namespace
}  // namespace alocare::output
