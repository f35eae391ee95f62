/*
 * Checks list-directed text over a Channel. formatListDirected and writeListDirected lay items out
 * with a leading blank and right-justify integers in 12 columns. readListDirected fills int32 and
 * FixedText targets from the console, a file or a text, taking whole lines at a time. Between
 * values it accepts commas, blanks and line ends; a slash or a null value leaves targets
 * unchanged, and r*v repeats a value. Bad input throws ErrorStop, whose message names the source,
 * the line, what was expected and what was found.
 */
#include "text/list_directed.h"

#include <gtest/gtest.h>

#include <string>

#include "shell/open_existing.h"
#include "support/console_fixture.h"
#include "support/temp_folder.h"
#include "text/fixed_text.h"

namespace alocare::text {
namespace {

using testing::ConsoleFixture;

TEST(ListDirected, OutputBlankRules) {
  // A record starts with a blank before a text, and adjacent texts join with nothing between them.
  // An integer takes 12 right-justified columns, so 3112 gets 8 blanks and a text after an integer
  // gets one blank.
  EXPECT_EQ(formatListDirected({"Numar_Grupa: ", 3112}), " Numar_Grupa:         3112");
  EXPECT_EQ(formatListDirected({" Press any key"}), "  Press any key");
  EXPECT_EQ(formatListDirected({"a", "b", 1, "c"}), " ab           1 c");
  EXPECT_EQ(formatListDirected({7}), "           7");
  ConsoleFixture console;
  writeListDirected(console.channel, {" Press any key"});
  // On the console, writing ends the record with a plain line end.
  EXPECT_EQ(console.output(), "  Press any key\n");
}

// Two integers read from `input`, starting from (-1, -1) so that untouched targets show.
std::pair<std::int32_t, std::int32_t> readTwo(const std::string& input) {
  ConsoleFixture console(input);
  std::int32_t first = -1;
  std::int32_t second = -1;
  // Targets the input never reaches keep their -1.
  readListDirected(console.channel, {first, second});
  return {first, second};
}

TEST(ListDirected, IntegersAndTheirSeparators) {
  // A run of blanks, a line end and one comma together make a single separator. Both int32 limits
  // are accepted. A value after a slash is never reached.
  const struct {
    const char* input;
    std::int32_t first;
    std::int32_t second;
  } cases[] = {
      {"5,7\n", 5, 7},
      {"5 7\n", 5, 7},
      {"5\n\n7\n", 5, 7},
      {"\n\n  5\t7  rest of line\n", 5, 7},
      {" 5 , 7\n", 5, 7},
      {"5\n,7\n", 5, 7},          // a line end is a blank, and a blank and a comma one separator
      {"/\n", -1, -1},            // a slash ends the read: both keep their values
      {"5/7\n", 5, -1},
      {",7\n", -1, 7},            // a comma first: a null value
      {"5,,\n", 5, -1},
      {"2*9\n", 9, 9},
      {"1*,8\n", -1, 8},          // r* alone: r null values
      {"2*\n", -1, -1},
      {"+12 -2147483648\n", 12, -2147483647 - 1},
      {"2147483647,0\n", 2147483647, 0},
      {"1 2 3 4\n", 1, 2},        // values beyond those needed are dropped with their line
  };
  for (const auto& c : cases) {
    EXPECT_EQ(readTwo(c.input), std::make_pair(c.first, c.second)) << c.input;
  }
}

// After the last target is filled, the rest of "1 2 3" is dropped, so the next read starts at the
// line holding 4.
TEST(ListDirected, TheRestOfTheLineIsDroppedAfterTheLastValue) {
  ConsoleFixture console("1 2 3\n4\n");
  std::int32_t value = 0;
  readListDirected(console.channel, {value});
  EXPECT_EQ(value, 1);
  readListDirected(console.channel, {value});
  EXPECT_EQ(value, 4);
}

TEST(ListDirected, Texts) {
  // An unquoted text ends at a blank, a comma or a slash. Quotes admit those characters, and a
  // doubled quote stands for one. A quoted value that spans lines joins them without the line end.
  // The stored value is cut to 10 characters or padded with blanks.
  const struct {
    const char* input;
    const char* stored;  // in a text of 10
  } cases[] = {
      {"3112\n", "3112      "},
      {"  Grupa 3112\n", "Grupa     "},
      {"'Grupa 3112'\n", "Grupa 3112"},
      {"\"a,b/c\"\n", "a,b/c     "},
      {"'it''s'\n", "it's      "},
      {"\"say \"\"x\"\"\"\n", "say \"x\"   "},
      {"'two\nlines'\n", "twolines  "},
      {"abcdefghijklmno\n", "abcdefghij"},
      {"a/b\n", "a         "},
      {"''\n", "          "},
      {",\n", "unchanged "},
      {"/\n", "unchanged "},
  };
  for (const auto& c : cases) {
    ConsoleFixture console(c.input);
    auto text = makeText<10>("unchanged");
    readListDirected(console.channel, {text});
    EXPECT_EQ(text.view(), c.stored) << c.input;
  }
}

TEST(ListDirected, SeedLabelIntoATextOf80) {
  // CRLF is taken as a line end. Reading the label alone drops the rest of its line, so the seeds
  // come from the next line.
  ConsoleFixture console(" seed_1:\r\n   123456789  1987654321\r\n");
  FixedText<80> label;
  std::int32_t seed1 = 0;
  std::int32_t seed2 = 0;
  readListDirected(console.channel, {label});
  readListDirected(console.channel, {seed1, seed2});
  // The label is padded to all 80 characters: 7 characters and 73 blanks.
  EXPECT_EQ(label.view(), "seed_1:" + std::string(73, ' '));
  EXPECT_EQ(seed1, 123456789);
  EXPECT_EQ(seed2, 1987654321);
}

TEST(ListDirected, InputErrorsNameTheLineWhatWasExpectedAndFound) {
  const struct {
    const char* input;
    const char* message;
  } cases[] = {
      {"1\n\nabc\n", "Eroare de intrare: consola, linia 3: se astepta un numar intreg, s-a gasit 'abc'."},
      {"x\n", "Eroare de intrare: consola, linia 1: se astepta un numar intreg, s-a gasit 'x'."},
      {"2147483648\n", "Eroare de intrare: consola, linia 1: se astepta un numar intreg, s-a gasit '2147483648'."},
      {"-2147483649\n", "Eroare de intrare: consola, linia 1: se astepta un numar intreg, s-a gasit '-2147483649'."},
      {"1.5\n", "Eroare de intrare: consola, linia 1: se astepta un numar intreg, s-a gasit '1.5'."},
      {"+-5\n", "Eroare de intrare: consola, linia 1: se astepta un numar intreg, s-a gasit '+-5'."},
      {"'7'\n", "Eroare de intrare: consola, linia 1: se astepta un numar intreg, s-a gasit ''7''."},
      // A quoted value is shown as typed, its own quotes and doubled delimiters included.
      {"\"1\"\n", "Eroare de intrare: consola, linia 1: se astepta un numar intreg, s-a gasit '\"1\"'."},
      {"\"a \"\"b\"\"\"\n",
       "Eroare de intrare: consola, linia 1: se astepta un numar intreg, s-a gasit '\"a \"\"b\"\"\"'."},
      {"0*5\n", "Eroare de intrare: consola, linia 1: se astepta un factor de repetare pozitiv, s-a gasit '0'."},
      {"", "Eroare de intrare: consola, linia 1: se astepta un numar intreg, s-a gasit sfarsitul intrarii."},
      {"5\n\n", "Eroare de intrare: consola, linia 3: se astepta un numar intreg, s-a gasit sfarsitul intrarii."},
  };
  for (const auto& c : cases) {
    ConsoleFixture console(c.input);
    std::int32_t first = 0;
    std::int32_t second = 0;
    try {
      readListDirected(console.channel, {first, second});
      // Reaching this line means no ErrorStop was thrown for the case.
      ADD_FAILURE() << c.input;
    } catch (const ErrorStop& stop) {
      EXPECT_STREQ(stop.what(), c.message);
    }
  }
}

// Errors in a file name the file and its line. A line longer than a record keeps is refused
// where values are read from it: read in part, it would give other values.
TEST(ListDirected, ErrorsInAFileNameTheFile) {
  const struct {
    std::string bytes;
    const char* where;
  } cases[] = {
      {" seed_1:\r\n          12\r\n",
       "linia 3: se astepta un numar intreg, s-a gasit sfarsitul fisierului."},
      {" seed_1:\r\n" + std::string(kLongestRecordBytes, ' ') + "1 2\r\n",
       "linia 2: se astepta o linie de cel mult 65536 de octeti, s-a gasit o linie mai lunga."},
  };
  for (const auto& c : cases) {
    testing::TempFolder folder;
    folder.write("seeds.dat", c.bytes);
    Channel channel;
    // openExisting reports failure by returning false; the assert then stops the case before it
    // reads.
    ASSERT_TRUE(shell::openExisting(channel, folder.file("seeds.dat")));
    FixedText<80> label;
    std::int32_t seed1 = 0;
    std::int32_t seed2 = 0;
    // The label is read first so that the error falls on the seed line.
    readListDirected(channel, {label});
    try {
      readListDirected(channel, {seed1, seed2});
      ADD_FAILURE() << "no error stop: " << c.where;
    } catch (const ErrorStop& stop) {
      // The source is named by the full path that was opened, in quotes.
      EXPECT_EQ(std::string(stop.what()),
                "Eroare de intrare: fisierul '" + folder.file("seeds.dat") + "', " + c.where);
    }
  }
}

TEST(ListDirected, PipedConsoleWritesBackEachLineAfterItsPrompt) {
  // With echo on, each line read is written back after the prompt, which keepPending left open, so
  // the output reads like a typed session.
  ConsoleFixture console("\n1, 30\n", /*echo=*/true);
  emitRecord(console.channel, " Numar_Start_Problema, Numar_End_Problema: ", /*keepPending=*/true);
  std::int32_t first = 0;
  std::int32_t last = 0;
  readListDirected(console.channel, {first, last});
  EXPECT_EQ(console.output(), " Numar_Start_Problema, Numar_End_Problema: \n1, 30\n");
}

TEST(ListDirected, FromATextVariable) {
  std::int32_t number = 0;
  // The last argument names the source and its line for any error message.
  readListDirectedFromText("3112", {number}, {"textul", 1});
  EXPECT_EQ(number, 3112);
  try {
    // A text of blanks alone holds no value, so the read meets the end of the text.
    readListDirectedFromText("   ", {number}, {"textul grupei", 1});
    FAIL() << "no error stop";
  } catch (const ErrorStop& stop) {
    EXPECT_STREQ(stop.what(), "Eroare de intrare: textul grupei, linia 1: se astepta un numar intreg, "
                              "s-a gasit sfarsitul textului.");
  }
}

}  // namespace
}  // namespace alocare::text
