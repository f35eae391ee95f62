/*
 * Tests the check of a result file against the seeds that made it. VerifyFolder writes a report
 * and a seed file under the names the program gives them, and verify() finds the seed file through
 * seedFilePathFor before replaying it with verifyResultFile. Most tests start from the
 * seven-student, two-pass example report. They change one line, its line ends or its closing note,
 * then check which lines differ and how verdictText words the result. Other tests check
 * differingLines on its own, the per-student explanations of traceStudent, the rule that names a
 * seed file after its result file, and the command lines that runVerifyCommand refuses.
 */
#include "run/verify.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/file_records.h"
#include "support/temp_folder.h"
#include "run/line_diff.h"
#include "run/student_trace.h"
#include "run/verdict.h"
#include "run/verify_replay.h"
#include "text/error_stop.h"

namespace alocare::run {
namespace {

using testing::padTo;
using testing::TempFolder;

// seedFilePathFor maps this name to kSeedName: exam digit, range and group carry over, which is
// how verify() finds the seeds.
constexpr const char* kResultName = "Probleme Examen Nr_1 (1-5) Grupa 3112.rez";
constexpr const char* kSeedName = "Seed_1 (1-5) Grupa 3112.dat";

// The re-allocation of seven students in the range 1 to 5 from the seed groups (12345, 67890)
// and (13579, 24680): rows 2, 5, 1, 4, 3 and 3, 2; the duplicates (1, 7) and (5, 6).
std::vector<std::string> exampleReport() {
  const char* names[] = {"Ana Pop",    "Ion Ionescu", "Dan Vasile", "Maria Rusu",
                         "Elena Stan", "Mihai Toma",  "Vlad Moraru"};
  // Rows 1-5 are the first pass from seed group 1 and rows 6-7 the second pass from seed group 2,
  // as the comment above says.
  const int problems[] = {2, 5, 1, 4, 3, 3, 2};
  std::vector<std::string> lines = {
      " Grupa: 3112",
      " Numar de Studenti:   7",
      "",
      " Problema de Examen Nr.: 1",
      "",
      " Set de Probleme: #2",
      " Numere Probleme: 1-5  (5 probleme)",
      "",
      " Nr_crt  Nume Student                        Numar_Problema_Examen",
      "",
  };
  // Each row is padded by padTo to 46 characters before its problem number, so the number begins
  // in column 47.
  for (int i = 0; i < 7; ++i) {
    lines.push_back(padTo("   " + std::to_string(i + 1) + "     " + names[i], 46) +
                    std::to_string(problems[i]));
  }
  // The duplicates section pairs rows with the same problem: rows 1 and 7 both got 2, and rows 5
  // and 6 both got 3. The date line follows it, then the re-allocation note naming the old seed
  // file.
  for (const char* line : {"", "", " Probleme dublate", " Nr_crt     Numar_Problema_Examen", "",
                           "   1   7:   2", "   5   6:   3", " (Numar de probleme dublate: 2)", "",
                           " 2013-01-06   14:05:09", "",
                           " [Re-alocare, cu: \"seed_vechi.dat\"]"}) {
    lines.push_back(line);
  }
  return lines;
}

constexpr std::int32_t kExampleDateLine = 27;

// Every line, the last one too, ends in CR LF, the line end the replayed report has.
std::string bytesOf(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

struct VerifyFolder {
  TempFolder folder;

  // The default seed file holds two seed groups, one for each pass of the example, built line by
  // line by testing::records.
  explicit VerifyFolder(const std::vector<std::string>& report,
                        const std::string& seeds = testing::records(
                            {" seed_1:", "       12345       67890", " seed_2:",
                             "       13579       24680"})) {
    folder.write(kResultName, bytesOf(report));
    folder.write(kSeedName, seeds);
  }

  // The seed path is derived from the result path, as happens when no seed file is given on the
  // command line.
  Verification verify() {
    const std::string result = folder.file(kResultName);
    return verifyResultFile(result, seedFilePathFor(result));
  }
};

TEST(Verify, TheExampleMatchesItsSeedFile) {
  VerifyFolder example(exampleReport());
  const Verification verification = example.verify();
  EXPECT_TRUE(verification.differences.empty());
  EXPECT_EQ(verification.seedFile, example.folder.file(kSeedName));
  EXPECT_EQ(verification.dateLine, kExampleDateLine);
  EXPECT_EQ(verification.run.passes[0].count, 5);
  EXPECT_EQ(verification.run.passes[1].count, 2);
  EXPECT_EQ(verification.run.passes[1].problems, (std::vector<std::int32_t>{3, 2}));

  // Bare names replace the temporary paths so the expected verdict text does not depend on where
  // the folder was made.
  Verification shown = verification;
  shown.resultFile = kResultName;
  shown.seedFile = kSeedName;
  EXPECT_EQ(verdictText(shown, 5),
            "Corect: fisierul 'Probleme Examen Nr_1 (1-5) Grupa 3112.rez' si semintele din "
            "'Seed_1 (1-5) Grupa 3112.dat' dau acelasi raport, octet cu octet (data aparte): "
            "7 randuri, 2 treceri; re-alocare, cu 'seed_vechi.dat'.\n");
}

TEST(Verify, TheDateLineIsNotCompared) {
  std::vector<std::string> report = exampleReport();
  report[kExampleDateLine - 1] = " 1999-12-31   23:59:59";
  EXPECT_TRUE(VerifyFolder(report).verify().differences.empty());
}

TEST(Verify, AChangedNumberIsFoundOnItsLine) {
  std::vector<std::string> report = exampleReport();
  report[12].back() = '4';  // student 3: 1 becomes 4
  Verification verification = VerifyFolder(report).verify();
  ASSERT_EQ(verification.differences.size(), 1U);
  EXPECT_EQ(verification.differences[0].line, 13);
  verification.resultFile = "r.rez";
  verification.seedFile = "s.dat";
  EXPECT_EQ(verdictText(verification, 5),
            "Diferit: fisierul 'r.rez' si semintele din 's.dat' nu dau acelasi raport: "
            "1 linie diferita.\n"
            "  linia 13: se astepta '" + padTo("   3     Dan Vasile", 46) + "1'\n"
            "            s-a gasit  '" + padTo("   3     Dan Vasile", 46) + "4'\n");
}

TEST(Verify, AFileSavedWithCrLineEndsIsReadAndItsLineEndsShown) {
  // An editor of CR line ends saved the file again: every line is read, and every line differs
  // by its line end alone, the date line too (its text is a date, its line end is not the
  // report's).
  VerifyFolder example(exampleReport());
  std::string bytes = example.folder.read(kResultName);
  // Erases the LF of each CR LF. Searching again from the same position is enough, because the CR
  // left there is no longer followed by an LF.
  for (std::size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at)) {
    bytes.erase(at + 1, 1);
  }
  example.folder.write(kResultName, bytes);
  Verification verification = example.verify();
  // Every line differs by its line end alone, the date line included, since only its date text is
  // excused.
  EXPECT_EQ(verification.differences.size(), exampleReport().size());
  verification.resultFile = "r.rez";
  verification.seedFile = "s.dat";
  EXPECT_NE(verdictText(verification, 1).find(
                "s-a gasit  ' Grupa: 3112' (linia se termina in CR, nu in CR LF)\n"),
            std::string::npos)
      << verdictText(verification, 1);
}

TEST(Verify, WithoutTheNoteItIsANewAllocation) {
  // The same rows without the note: the report of a new allocation from these seeds.
  std::vector<std::string> report = exampleReport();
  // Cutting the report after the date line drops the blank line and the note; the same seeds still
  // replay to the same rows.
  report.resize(kExampleDateLine);
  Verification verification = VerifyFolder(report).verify();
  EXPECT_TRUE(verification.differences.empty());
  EXPECT_FALSE(verification.report.isReallocation);
}

TEST(Verify, ASeedFileWithAGroupMissingCannotBeRead) {
  VerifyFolder example(exampleReport(), testing::records({" seed_1:", "       12345       67890"}));
  try {
    example.verify();
    ADD_FAILURE() << "a seed file of one group accepted for two passes";
  } catch (const text::ErrorStop& stop) {
    const std::string message = stop.what();
    EXPECT_NE(message.find(kSeedName + std::string("', linia 3")), std::string::npos) << message;
    EXPECT_NE(message.find("sfarsitul fisierului"), std::string::npos) << message;
  }
}

TEST(Verify, TheSeedFileIsNamedAfterTheResultFileInItsFolder) {
  // Nr_2 becomes Seed_2 and the extension becomes .dat, while the range, the group and the [3]
  // counter are kept; a folder part stays with either separator.
  EXPECT_EQ(seedFilePathFor("Probleme Examen Nr_2 (7-40) Grupa 5[3].rez"),
            "Seed_2 (7-40) Grupa 5[3].dat");
  EXPECT_EQ(seedFilePathFor("dosar/sub/Probleme Examen Nr_1 (1-30) Grupa 5.rez"),
            "dosar/sub/Seed_1 (1-30) Grupa 5.dat");
  EXPECT_EQ(seedFilePathFor("C:\\Dat\\Probleme Examen Nr_1 (1-30) 3112 anul II.rez"),
            "C:\\Dat\\Seed_1 (1-30) 3112 anul II.dat");
  EXPECT_THROW(seedFilePathFor("dosar/rezultat.rez"), text::ErrorStop);
}

TEST(Verify, AMissingResultFileIsSaidToBeMissing) {
  TempFolder folder;
  const struct {
    std::string file;
    std::string message;
  } cases[] = {
      // Not there: missing, whatever its name.
      {folder.file("nope.rez"), "Eroare la deschidere: fisierul '" + folder.file("nope.rez") +
                                    "' nu poate fi deschis pentru citire: fisierul nu exista."},
      {folder.file(kResultName), "Eroare la deschidere: fisierul '" + folder.file(kResultName) +
                                     "' nu poate fi deschis pentru citire: fisierul nu exista."},
      // There, but named otherwise: its seed file cannot be found by its name.
      {folder.file("rezultat.rez"),
       "Eroare: numele fisierului '" + folder.file("rezultat.rez") +
           "' nu are forma 'Probleme Examen Nr_<n> (<prima>-<ultima>) <grupa>.rez'; dati "
           "fisierul seed ca al doilea argument."},
  };
  // Only rezultat.rez is written. The first two paths are reported as missing even when the name
  // has the right form, and only an existing file is judged by its name.
  folder.write("rezultat.rez", bytesOf(exampleReport()));
  for (const auto& c : cases) {
    try {
      verifyResultFile(c.file);
      ADD_FAILURE() << c.file << " verified";
    } catch (const text::ErrorStop& stop) {
      EXPECT_EQ(stop.what(), c.message);
    }
  }
}

TEST(Verify, DifferingLinesCompareLineEndsAndLength) {
  struct Case {
    std::string expected;
    std::string found;
    std::int32_t dateLine;
    std::vector<std::int32_t> lines;
  };
  // A date line of 0 excuses no line. Otherwise that line may hold any real date and time with the
  // same CR LF end, so 2023-02-29, "d2" and an LF-only end all differ.
  const Case cases[] = {
      {"a\r\nb\r\n", "a\r\nb\r\n", 0, {}},
      {"a\r\nb\r\n", "a\r\nb\n", 0, {2}},         // a line end of LF alone
      {"a\r\nb\r\n", "a\r\nb", 0, {2}},           // no line end at all
      {"a\r\nb\r\n", "a\r\n", 0, {2}},            // a line missing
      {"a\r\nb\r\n", "a\r\nb\r\nc\r\n", 0, {3}},  // a line too many
      // Line 2 is the date line: any real date and time, with the same line end.
      {"a\r\n 2000-01-01   00:00:00\r\nb\r\n", "a\r\n 2024-02-29   23:59:59\r\nc\r\n", 2, {3}},
      {"a\r\n 2000-01-01   00:00:00\r\n", "a\r\n 2023-02-29   12:00:00\r\n", 2, {2}},
      {"a\r\n 2000-01-01   00:00:00\r\n", "a\r\nd2\r\n", 2, {2}},
      {"a\r\n 2000-01-01   00:00:00\r\n", "a\r\n 2024-01-01   00:00:00\n", 2, {2}},
      {"a\r\n 2000-01-01   00:00:00\r\n", "a\r\n", 2, {2}},  // even the date line must be there
  };
  for (const Case& c : cases) {
    std::vector<std::int32_t> lines;
    for (const LineDifference& difference : differingLines(c.expected, c.found, c.dateLine)) {
      lines.push_back(difference.line);
    }
    EXPECT_EQ(lines, c.lines) << c.found;
  }
  // A line that is expected but absent from the file is marked foundMissing and not
  // expectedMissing.
  const std::vector<LineDifference> missing = differingLines("a\r\nb\r\n", "a\r\n", 0);
  ASSERT_EQ(missing.size(), 1U);
  EXPECT_TRUE(missing[0].foundMissing);
  EXPECT_FALSE(missing[0].expectedMissing);
}

TEST(Verify, ExplainsAStudentOfTheDrawExample) {
  // Range 1 to 5, five students, pair (12345, 67890): 2, 2, 2, 4, 3 drawn, then position 2
  // redrawn to 5 and position 3 to 1.
  RunState run;
  run.firstProblem = 1;
  run.lastProblem = 5;
  run.studentCount = 5;
  run.passes[0].count = 5;
  run.passes[0].seeds = {12345, 67890};
  run.passes[0].problems = {2, 5, 1, 4, 3};
  // Student 2 first draws 2, already given to student 1, so the draw is repeated and gives 5;
  // student 1 keeps its first draw.
  EXPECT_EQ(traceText(traceStudent(run, 2)),
            "Studentul 2: trecerea 1 (studentii 1-5), pozitia 2.\n"
            "Trecerea a pornit de la perechea de seminte 12345 67890.\n"
            "Numarul real tras: 0.908318818, adica problema 2.\n"
            "Problema se repeta, tras din nou: 0.733812273, adica problema 5.\n"
            "Problema finala: 5.\n");
  EXPECT_EQ(traceText(traceStudent(run, 1)),
            "Studentul 1: trecerea 1 (studentii 1-5), pozitia 1.\n"
            "Trecerea a pornit de la perechea de seminte 12345 67890.\n"
            "Numarul real tras: 0.943597376, adica problema 2.\n"
            "Problema finala: 2.\n");
}

TEST(Verify, ExplainsAStudentOfASecondPass) {
  VerifyFolder example(exampleReport());
  const Verification verification = example.verify();
  // Student 7 falls in the second pass, students 6-7, which started from the second seed group;
  // its final problem 2 matches row 7 of the report.
  const StudentTrace trace = traceStudent(verification.run, 7);
  EXPECT_EQ(trace.pass, 2);
  EXPECT_EQ(trace.passFirst, 6);
  EXPECT_EQ(trace.passLast, 7);
  EXPECT_EQ(trace.seeds, (allocation::SeedSet{13579, 24680}));
  EXPECT_EQ(trace.finalNumber, 2);
}

TEST(Verify, WrongCommandLines) {
  // Every command is wrong: no result file, --student without a number, with 0 or with trailing
  // letters, given twice, a third file, and an unknown option.
  const std::vector<std::vector<const char*>> commands = {
      {},
      {"a.rez", "--student"},
      {"a.rez", "--student", "0"},
      {"a.rez", "--student", "2x"},
      {"a.rez", "--student", "1", "--student", "2"},
      {"a.rez", "b.dat", "c.dat"},
      {"a.rez", "--bogus"},
  };
  for (const auto& command : commands) {
    std::vector<char*> args;
    for (const char* arg : command) args.push_back(const_cast<char*>(arg));
    // One temporary file takes both output streams, so the usage text does not reach the test
    // output.
    std::FILE* sink = std::tmpfile();
    EXPECT_EQ(runVerifyCommand(args, sink, sink), text::kUsageStatus) << args.size();
    std::fclose(sink);
  }
}

}  // namespace
}  // namespace alocare::run
