#include "output/report.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "roster/student_name.h"
#include "run/run_state.h"
#include "support/file_records.h"
#include "support/scripted_shell.h"
#include "support/temp_folder.h"
#include "text/fixed_text.h"
#include "text/utf8.h"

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
  for (const std::string& name : names) {
    run.studentNames.push_back(roster::makeStudentName(name, text::isWellFormedUtf8(name)));
  }
  return run;
}

// The visible columns of a UTF-8 text: the bytes that begin a character.
std::size_t columnsOf(std::string_view utf8) {
  std::size_t columns = 0;
  for (const char c : utf8) columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return columns;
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
    // A typed group of blanks leaves the designation empty; set 10 is written whole.
    run::RunState run;
    run.studentCount = 0;
    setTask(run, '2', 10, 1, 100, 1, 3, 3);
    cases.push_back({run, records({" Grupa: ", " Numar de Studenti:   0", "",
                                   " Problema de Examen Nr.: 2", "", " Set de Probleme: #10",
                                   " Numere Probleme: 1-100  (100 probleme)", ""})});
  }
  {
    // A manual entry shows what was typed; a negative set number is written whole too.
    run::RunState run;
    text::assign(run.groupText, "3112");
    run.groupTextLength = 4;
    run.studentCount = 12345;
    setTask(run, '0', -1, 7, 40, 1, 2, 2);
    cases.push_back({run, records({" Grupa: 3112", " Numar de Studenti:****", "",
                                   " Problema de Examen Nr.: 0", "", " Set de Probleme: #-1",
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
  run::RunState run =
      groupFileRun("Grupa 1", 7, {name35, name36, name37, "Ana", name37, "Ion", name36});
  const std::vector<std::int32_t> problems = {7, 12, 12, 100, 999, -10, -99};
  WrittenFile file;
  writeRows(run, file.channel, 1, problems);
  EXPECT_EQ(file.bytes(),
            records({
                // Below 36 characters: the number at columns 46 and 47, column 45 blank.
                "   1" + blanks(5) + name35 + blanks(1) + " 7",
                // 36 and 37 characters: column 47 blank, the number at columns 48 and 49.
                "   2" + blanks(5) + name36 + blanks(2) + "12",
                "   3" + blanks(5) + name37 + blanks(1) + "12",
                // A number that does not fit two columns takes those it needs from the same
                // column on: 46 to 48, or 48 to 50 after a long name.
                padTo("   4     Ana", 45) + "100",
                "   5" + blanks(5) + name37 + blanks(1) + "999",
                padTo("   6     Ion", 45) + "-10",
                "   7" + blanks(5) + name36 + blanks(2) + "-99",
            }));
}

TEST(Report, Utf8NamesAreLaidOutInCharacters) {
  // Letters with diacritics take two bytes each in UTF-8 and one column on the screen: the
  // rows keep the problem number in the columns of the rows of ASCII names above.
  const std::string a = "\xC4\x83";   // ă
  const std::string s = "\xC8\x98";   // Ș
  const std::string t = "\xC8\x9B";   // ț
  const std::string i = "\xC3\xAE";   // î
  const std::string name35 = "B" + a + "l" + a + "nescu-" + s + "tef" + a + "nescu Ioana-M" + a +
                             "d" + a + "lina";
  const std::string name36 = name35 + t;
  const std::string name37 = name36 + i;
  const std::string name40 = name37 + "\xC3\xA2" + s + t;
  ASSERT_EQ(columnsOf(name35), 35u);
  ASSERT_EQ(name35.size(), 41u);
  run::RunState run =
      groupFileRun("Grupa 1", 7, {name35, name36, name37, name40, "Ana", name35, name37});
  const std::vector<std::int32_t> problems = {7, 12, 12, 9, 3, 100, 999};
  WrittenFile file;
  writeRows(run, file.channel, 1, problems);
  const std::vector<std::string> rows = {
      // Below 36 characters: the number at columns 46 and 47.
      "   1" + blanks(5) + name35 + blanks(1) + " 7",
      // 36 and 37 characters: column 47 blank, the number at columns 48 and 49.
      "   2" + blanks(5) + name36 + blanks(2) + "12",
      "   3" + blanks(5) + name37 + blanks(1) + "12",
      // A name of 40 characters keeps its first 37, never half a letter.
      "   4" + blanks(5) + name37 + blanks(1) + " 9",
      padTo("   5     Ana", 45) + " 3",
      // Three digits from the same visible column on: 46 to 48, 48 to 50.
      "   6" + blanks(5) + name35 + blanks(1) + "100",
      "   7" + blanks(5) + name37 + blanks(1) + "999",
  };
  EXPECT_EQ(file.bytes(),
            records({rows[0], rows[1], rows[2], rows[3], rows[4], rows[5], rows[6]}));
  // Bytes and visible columns of each row: the number's last column is 47 or 49 (48 or 50
  // for three digits).
  const std::size_t bytes[] = {53, 56, 57, 57, 47, 54, 58};
  const std::size_t columns[] = {47, 49, 49, 49, 47, 48, 50};
  for (std::size_t k = 0; k < rows.size(); ++k) {
    EXPECT_EQ(rows[k].size(), bytes[k]) << k;
    EXPECT_EQ(columnsOf(rows[k]), columns[k]) << k;
  }
}

TEST(Report, SingleByteNamesKeepTheirBytes) {
  // A code page 1250 name is one byte per column as it stands; so is a 37-byte fixed text.
  const std::string name = "\xAAtefan B\xE3l\xE3nescu";  // Ştefan Bălănescu in code page 1250
  run::RunState run = groupFileRun("Grupa 1", 7, {name});
  run.studentNames.push_back(text::makeText<37>("Ion"));
  run.studentCount = 2;
  const std::vector<std::int32_t> problems = {4, 5};
  WrittenFile file;
  writeRows(run, file.channel, 1, problems);
  EXPECT_EQ(file.bytes(), records({padTo("   1     " + name, 45) + " 4",
                                   padTo("   2     Ion", 45) + " 5"}));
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
