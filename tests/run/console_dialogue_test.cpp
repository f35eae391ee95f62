/*
 * Tests the console dialogue of a run. askedWith feeds typed lines through a ConsoleFixture into
 * askTaskQuestions and returns the RunState it fills, in the order exam digit, set number, then
 * range. Each table case checks what one input makes of those answers, or the exact ErrorStop
 * message it raises. The allocation-mode test pairs a typed answer with a ScriptedShell whose
 * chooser returns a prepared seed file. The last test compares the whole console output of the
 * echo, the closing lines and the end prompt.
 */
#include "run/console_dialogue.h"

#include <gtest/gtest.h>

#include <string>

#include "support/console_fixture.h"
#include "support/scripted_shell.h"
#include "support/temp_folder.h"
#include "text/error_stop.h"

namespace alocare::run {
namespace {

using testing::ConsoleFixture;
using testing::ScriptedShell;

// The task questions answered by `input`, for a group of `students`.
RunState askedWith(const std::string& input, std::int32_t students = 3) {
  ConsoleFixture console(input);
  text::Channels io;
  io.console = std::move(console.channel);
  RunState run;
  // The student count is set before asking because the range answer is checked against it: more
  // students than three times the problem count are refused.
  run.studentCount = students;
  askTaskQuestions(run, io);
  return run;
}

TEST(ConsoleDialogue, RangeAnswersAndWhatIsMadeOfThem) {
  const struct {
    const char* input;
    const char* rangeText;
    // problemCount is last minus first plus one: -3 to 5 gives 9, and 5 to 5 gives 1.
    std::int32_t problemCount;
    // countDigits is the number of digits of problemCount: 30 gives 2, 100 gives 3, 9 gives 1.
    std::int32_t countDigits;
  } cases[] = {
      {"1\n2\n1, 30\n", "1-30 ", 30, 2},
      {"1\n2\n1 30\n", "1-30 ", 30, 2},
      {"1\n2\n1\n30\n", "1-30 ", 30, 2},
      {"\n1\n\n2\n\n1 30\n", "1-30 ", 30, 2},  // empty lines wait for a value
      {"1\n2\n1 100\n", "1-100", 100, 3},
      {"1\n2\n5 5\n", "5-5  ", 1, 1},
      {"1\n2\n-3 5\n", "-3-5 ", 9, 1},
  };
  for (const auto& c : cases) {
    const RunState run = askedWith(c.input);
    EXPECT_EQ(run.rangeText.view(), c.rangeText) << c.input;
    // The stored length must agree with the padded five-character field as text::trimmedLength
    // measures it.
    EXPECT_EQ(run.rangeTextLength, text::trimmedLength(run.rangeText)) << c.input;
    EXPECT_EQ(run.problemCount, c.problemCount) << c.input;
    EXPECT_EQ(run.countDigits, c.countDigits) << c.input;
    EXPECT_EQ(run.examDigit.view(), "1");
    EXPECT_EQ(run.setNumber, 2);
  }
  // An exam digit of 0 is accepted too, since the table above only uses 1.
  EXPECT_EQ(askedWith("0\n2\n1 30\n").examDigit.view(), "0");
}

TEST(ConsoleDialogue, AnswersThatWouldFailLaterAreRefusedAtOnce) {
  const struct {
    const char* input;
    std::int32_t students;
    const char* message;
  } cases[] = {
      {"12\n", 3, "Numar refuzat: problema de examen 12 nu este intre 0 si 9."},
      {"-1\n", 3, "Numar refuzat: problema de examen -1 nu este intre 0 si 9."},
      {"1\n1\n10 100\n", 3,
       "Eroare de iesire: intervalul 10-100 cere 6 caractere; numele fisierelor au loc pentru "
       "cel mult 5 (de exemplu 1-100)."},
      {"1\n1\n30 1\n", 3, "Interval refuzat: prima problema (30) este mai mare decat ultima (1)."},
      {"1\n1\n1 5\n", 16,
       "Grupa refuzata: 16 studenti depasesc de trei ori numarul de probleme (5) al intervalului "
       "1-5; alegeti un interval mai mare."},
      {"1\n1\n1 5\n", -1, "Grupa refuzata: numarul de studenti (-1) nu poate fi negativ."},
      {"1\n1\nx\n", 3,
       "Eroare de intrare: consola, linia 3: se astepta un numar intreg, s-a gasit 'x'."},
  };
  // Every case must throw, so reaching ADD_FAILURE means the answer was accepted.
  for (const auto& c : cases) {
    try {
      askedWith(c.input, c.students);
      ADD_FAILURE() << c.input;
    } catch (const text::ErrorStop& stop) {
      EXPECT_STREQ(stop.what(), c.message);
    }
  }
  // 15 students over range 1-5 are exactly three times its 5 problems, the largest group let
  // through; 16 was refused above.
  EXPECT_EQ(askedWith("1\n1\n1 5\n", 15).problemCount, 5);  // three full passes still fit
}

TEST(ConsoleDialogue, OnlyAFirstCharacterRorRChoosesReallocation) {
  const struct {
    const char* answer;
    bool newAllocation;
  } cases[] = {{"R", false}, {"r", false}, {"Re", false}, {"r2", false},
               {"N", true},  {"x", true},  {"", true},    {" R", true}};
  for (const auto& c : cases) {
    testing::TempFolder folder;
    // The chooser returns this one-group seed file with CR LF line ends; only reallocation asks
    // for it.
    folder.write("s.dat", " seed_1:\r\n           1           1\r\n");
    ConsoleFixture console(std::string(c.answer) + "\n");
    text::Channels io;
    io.console = std::move(console.channel);
    ScriptedShell shell;
    shell.chosenPaths.push_back(folder.file("s.dat"));
    RunState run;
    askAllocationMode(run, io, shell);
    EXPECT_EQ(run.newAllocation, c.newAllocation) << c.answer;
    // io.file2 is open only after reallocation chose the seed file, and a new allocation never
    // opens the chooser.
    EXPECT_EQ(text::isOpen(io.file2), !c.newAllocation) << c.answer;
    EXPECT_EQ(shell.chooserTitles.size(), c.newAllocation ? 0u : 1u) << c.answer;
    if (!c.newAllocation) {
      EXPECT_EQ(shell.chooserTitles[0], "Selecteza Fisierul Seed");
    }
  }
}

TEST(ConsoleDialogue, EchoClosingLinesAndEnd) {
  ConsoleFixture console;
  text::Channels io;
  io.console = std::move(console.channel);
  RunState run;
  run.groupNumber = 3112;
  text::assign(run.dateText, "2013-01-06");
  text::assign(run.timeText, "09:05:07");
  text::storeCString(run.resultFileName.span(), "R.rez");
  ScriptedShell shell;
  echoGroupNumber(run, io);
  writeClosingLines(run, io);
  endRun(io, shell);
  // The echoed file name is the whole field and not just the text up to the NUL: 5 characters, the
  // NUL and 254 blanks, 260 bytes in all.
  const std::string name = std::string("R.rez") + '\0' + std::string(254, ' ');
  EXPECT_EQ(console.output(), " Numar_Grupa:         3112\n"
                              "\n2013-01-06   09:05:07\n"
                              "\n Fisier de iesire: " + name + "\n"
                              "  Press any key\n");
  // endRun prints the prompt and then waits for exactly one key through the shell.
  EXPECT_EQ(shell.keyWaits, 1);
}

}  // namespace
}  // namespace alocare::run
