#include "roster/manual_entry.h"

#include <gtest/gtest.h>

#include <string>

#include "roster/group_texts.h"
#include "run/run_state.h"
#include "support/console_fixture.h"
#include "text/error_stop.h"

namespace alocare::roster {
namespace {

struct Entry {
  run::RunState run;
  std::string console;
  std::string stop;  // the error stop's message; empty when there was none
};

// Answers the two questions with `typed` on a console that writes back what it reads.
Entry enter(const std::string& typed, run::RunState run = {}) {
  alocare::testing::ConsoleFixture console(typed, /*echo=*/true);
  Entry entry{std::move(run), {}, {}};
  {
    text::Channels io;
    io.console = std::move(console.channel);
    try {
      enterGroupManually(entry.run, io);
    } catch (const text::ErrorStop& error) {
      entry.stop = error.what();
    }
  }
  entry.console = console.output();
  return entry;
}

TEST(ManualEntry, Answers) {
  struct Case {
    std::string typed;
    std::string groupText;
    std::int32_t groupTextLength;
    std::int32_t groupNumber;
    std::int32_t studentCount;
  };
  const Case cases[] = {
      {"3112\n25\n", "3112", 4, 3112, 25},
      {"12\n3\n", "12", 2, 12, 3},
      {"31125\n3\n", "31125", 5, 3112, 3},        // I4 reads the first four columns only
      {"7\n1\n", "7", 1, 7, 1},
      {"  7  \n  0  \n", "7", 1, 7, 0},
      {"-12\n3\n", "-12", 3, -12, 3},
      {"12345678901\n3\n", "1234567890", 10, 1234, 3},  // cut to 10 characters
      {"12,30\n4\n", "12", 2, 12, 4},               // each answer is read from its own line
      {"12 x y\n30 z\n", "12", 2, 12, 30},           // the rest of a line is dropped
      {"\n\n12\n\n30\n", "12", 2, 12, 30},           // empty lines are skipped
      {"'1 2'\n30\n", "1 2", 3, 12, 30},             // blanks inside I4 are ignored
      {",\n4\n", "", 0, 0, 4},                       // a null answer leaves the group blank
      {"/\n4\n", "", 0, 0, 4},
      // A UTF-8 answer keeps 10 characters, never half of one; single bytes keep 10 bytes.
      {"3112-\xC8\x98\xC8\x98\xC8\x98\xC8\x98\xC8\x98\xC8\x98\xC8\x98\xC8\x98\xC8\x98\n3\n",
       "3112-\xC8\x98\xC8\x98\xC8\x98\xC8\x98\xC8\x98", 15, 3112, 3},
      {"3112\xAA\xAA\xAA\xAA\xAA\xAA\xAA\xAA\n3\n", "3112\xAA\xAA\xAA\xAA\xAA\xAA", 10, 3112, 3},
      // Past 40 bytes the read itself cuts a character in two: still UTF-8.
      {"31125\xE2\x80\x9D\xE2\x80\x9D\xE2\x80\x9D\xE2\x80\x9D\xE2\x80\x9D\xE2\x80\x9D"
       "\xE2\x80\x9D\xE2\x80\x9D\xE2\x80\x9D\xE2\x80\x9D\xE2\x80\x9D\xE2\x80\x9D\xE2\x80\x9D\n3\n",
       "31125\xE2\x80\x9D\xE2\x80\x9D\xE2\x80\x9D\xE2\x80\x9D\xE2\x80\x9D", 20, 3112, 3},
  };
  for (const Case& c : cases) {
    const Entry entry = enter(c.typed);
    EXPECT_EQ(entry.stop, "") << c.typed;
    EXPECT_EQ(entry.run.groupText, text::makeText<run::kGroupTextBytes>(c.groupText)) << c.typed;
    EXPECT_EQ(entry.run.groupTextLength, c.groupTextLength) << c.typed;
    EXPECT_EQ(entry.run.groupNumber, c.groupNumber) << c.typed;
    EXPECT_EQ(entry.run.studentCount, c.studentCount) << c.typed;
    EXPECT_EQ(groupDesignation(entry.run), c.groupText) << c.typed;
    EXPECT_EQ(groupNameText(entry.run), c.groupText) << c.typed;
  }
}

TEST(ManualEntry, PromptsOnTheAnswerLines) {
  const Entry entry = enter("3112\n25\n");
  EXPECT_EQ(entry.console, " Grupa: 3112\n Numar studenti: 25\n");
}

TEST(ManualEntry, ErrorStops) {
  struct Case {
    std::string typed;
    std::string message;
    std::string console;
  };
  const Case cases[] = {
      {"A12\n3\n",
       "Eroare de intrare: consola, linia 1: se astepta un numar intreg, s-a gasit 'A12'.",
       " Grupa: A12\n"},
      {"\n12.5\n3\n",
       "Eroare de intrare: consola, linia 2: se astepta un numar intreg, s-a gasit '12.5'.",
       " Grupa: \n12.5\n"},
      {"GrupaB\n3\n",
       "Eroare de intrare: consola, linia 1: se astepta un numar intreg, s-a gasit 'Grup'.",
       " Grupa: GrupaB\n"},
      {"12\nx\n",
       "Eroare de intrare: consola, linia 2: se astepta un numar intreg, s-a gasit 'x'.",
       " Grupa: 12\n Numar studenti: x\n"},
      {"12\n",
       "Eroare de intrare: consola, linia 2: se astepta un numar intreg, s-a gasit sfarsitul "
       "intrarii.",
       " Grupa: 12\n Numar studenti: \n"},
      {"",
       "Eroare de intrare: consola, linia 1: se astepta un text, s-a gasit sfarsitul intrarii.",
       " Grupa: \n"},
  };
  for (const Case& c : cases) {
    const Entry entry = enter(c.typed);
    EXPECT_EQ(entry.stop, c.message) << c.typed;
    EXPECT_EQ(entry.console, c.console) << c.typed;
  }
}

TEST(ManualEntry, ClearsWhatAGroupFileWouldHaveSet) {
  run::RunState before;
  before.hasGroupFile = true;
  text::assign(before.groupHeading, "Grupa 9");
  before.groupHeadingLength = 7;
  before.groupDigitsStart = 7;
  before.studentNames.resize(2);
  const Entry entry = enter("7\n1\n", before);
  EXPECT_FALSE(entry.run.hasGroupFile);
  EXPECT_EQ(entry.run.groupHeadingLength, 0);
  EXPECT_EQ(entry.run.groupDigitsStart, 0);
  EXPECT_TRUE(entry.run.studentNames.empty());
  EXPECT_EQ(groupDesignation(entry.run), "7");
}

}  // namespace
}  // namespace alocare::roster
