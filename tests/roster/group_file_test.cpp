#include "roster/group_file.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "roster/group_texts.h"
#include "roster/student_name.h"
#include "support/console_fixture.h"
#include "support/temp_folder.h"
#include "text/error_stop.h"

namespace alocare::roster {
namespace {

constexpr std::string_view kFileName = "grupa.txt";

struct Reading {
  run::RunState run;
  std::string console;
  bool closed = false;
};

// Writes `bytes` as a group file, opens it on channel 1 and reads it.
Reading readBytes(std::string_view bytes) {
  alocare::testing::TempFolder folder;
  alocare::testing::ConsoleFixture console("");  // not read; "" keeps its input non-null
  Reading reading;
  {
    text::Channels io;
    io.console = std::move(console.channel);
    folder.write(kFileName, bytes);
    EXPECT_TRUE(text::openExisting(io.file1, folder.file(kFileName)));
    readGroupFile(reading.run, io);
    reading.closed = !text::isOpen(io.file1);
  }
  reading.console = console.output();
  return reading;
}

struct Stop {
  std::string message;
  std::string console;
  std::string fileName;
};

// Reads `bytes` as a group file, which must end in an error stop.
Stop stopOn(std::string_view bytes) {
  alocare::testing::TempFolder folder;
  alocare::testing::ConsoleFixture console("");  // not read; "" keeps its input non-null
  Stop stop;
  stop.fileName = folder.file(kFileName);
  {
    text::Channels io;
    io.console = std::move(console.channel);
    folder.write(kFileName, bytes);
    EXPECT_TRUE(text::openExisting(io.file1, stop.fileName));
    run::RunState run;
    try {
      readGroupFile(run, io);
      ADD_FAILURE() << "no error stop for '" << bytes << "'";
    } catch (const text::ErrorStop& error) {
      stop.message = error.what();
    }
  }
  stop.console = console.output();
  return stop;
}

std::vector<std::string> trimmedNames(const run::RunState& run) {
  std::vector<std::string> names;
  for (const StudentName& name : run.studentNames) {
    names.emplace_back(text::trimmed(name.view()));
  }
  return names;
}

std::string blanks(std::size_t count) { return std::string(count, ' '); }

const std::string kExample =
    "Grupa 3112 anul II\r\n"
    "1. Student Unu\r\n"
    "2. Student Doi\r\n"
    "   indented remark, ignored\r\n"
    "Note: ignored as well\r\n"
    "3 Student Trei\r\n";

TEST(GroupFile, ReadsTheExample) {
  const Reading reading = readBytes(kExample);
  const run::RunState& run = reading.run;
  EXPECT_TRUE(run.hasGroupFile);
  EXPECT_EQ(run.groupHeading, text::makeText<run::kHeadingBytes>("Grupa 3112 anul II"));
  EXPECT_EQ(run.groupHeadingLength, 18);
  EXPECT_EQ(run.groupDigitsStart, 7);
  EXPECT_EQ(run.groupNumber, 3112);
  EXPECT_EQ(run.groupTextLength, 0);
  EXPECT_EQ(run.studentCount, 3);
  EXPECT_EQ(trimmedNames(run), (std::vector<std::string>{"Student Unu", "Student Doi",
                                                         "Student Trei"}));
  EXPECT_EQ(run.studentNames[0], text::makeText<37>("Student Unu"));
  EXPECT_EQ(groupDesignation(run), "3112 anul II");
  EXPECT_EQ(groupNameText(run), "Grupa 3112 anul II");
  EXPECT_EQ(reading.console, " Grupa: 3112 anul II\n Numar studenti:   3\n\n");
  EXPECT_TRUE(reading.closed);
}

TEST(GroupFile, LineEndsDoNotMatter) {
  const std::string files[] = {
      "Grupa 3112 anul II\n1. Student Unu\n2. Student Doi\n   indented\nNote\n3 Student Trei\n",
      "Grupa 3112 anul II\r\n1. Student Unu\r\n2. Student Doi\r\n   x\r\nNote\r\n3 Student Trei",
      "Grupa 3112 anul II\n1. Student Unu\r\n2. Student Doi\n\n\r\n3 Student Trei\r\n",
  };
  for (const std::string& file : files) {
    const Reading reading = readBytes(file);
    EXPECT_EQ(reading.run.groupHeadingLength, 18) << file;
    EXPECT_EQ(groupDesignation(reading.run), "3112 anul II") << file;
    EXPECT_EQ(trimmedNames(reading.run),
              (std::vector<std::string>{"Student Unu", "Student Doi", "Student Trei"}))
        << file;
  }
}

TEST(GroupFile, GroupLines) {
  struct Case {
    std::string line;
    std::int32_t number;
    std::int32_t digitsStart;
    std::int32_t headingLength;
    std::string designation;
    std::string nameText;
  };
  const Case cases[] = {
      {"Grupa 12A3", 12, 7, 10, "12A3", "Grupa 12A3"},
      {"3112 anul II", 3112, 1, 12, "3112 anul II", "3112 anul II"},
      {"   Grupa 5   ", 5, 10, 10, "5", "   Grupa 5"},
      {"Grupa -12", 12, 8, 9, "12", "Grupa -12"},
      {"Grupa 007", 7, 7, 9, "007", "Grupa 007"},
      {"Grupa\t21", 21, 7, 8, "21", "Grupa\t21"},
      {"2147483647", 2147483647, 1, 10, "2147483647", "2147483647"},
      {"G 0000000000002147483647", 2147483647, 3, 24, "0000000000002147483647",
       "G 0000000000002147483647"},
      // Only 80 columns count: the number is cut with the line.
      {"Grupa" + blanks(73) + "123456", 12, 79, 80, "12", "Grupa" + blanks(73) + "12"},
  };
  for (const Case& c : cases) {
    const Reading reading = readBytes(c.line + "\r\n1 Ana\r\n");
    EXPECT_EQ(reading.run.groupNumber, c.number) << c.line;
    EXPECT_EQ(reading.run.groupDigitsStart, c.digitsStart) << c.line;
    EXPECT_EQ(reading.run.groupHeadingLength, c.headingLength) << c.line;
    EXPECT_EQ(groupDesignation(reading.run), c.designation) << c.line;
    EXPECT_EQ(groupNameText(reading.run), c.nameText) << c.line;
    EXPECT_EQ(reading.console, " Grupa: " + c.designation + "\n Numar studenti:   1\n\n");
  }
}

TEST(GroupFile, StudentLines) {
  const Reading reading = readBytes(
      "Grupa 1\r\n"
      "12\r\n"                               // a student without a name
      " 1. Not a student\r\n"                // blank in column 1
      "\t2. Not a student\r\n"
      "-3 Not a student\r\n"
      "\r\n"
      "4. Ionescu-Popescu Maria Magdalena Alexandra\r\n"
      "5" + blanks(74) + "Popescu Ion\r\n"   // column 80 cuts the name
      "6)..[Pop] Ana   \r\n");
  EXPECT_EQ(reading.run.studentCount, 4);
  EXPECT_EQ(trimmedNames(reading.run),
            (std::vector<std::string>{"", "Ionescu-Popescu Maria Magdalena Alexa", "Popes",
                                      "Pop] Ana"}));
  EXPECT_EQ(reading.console, " Grupa: 1\n Numar studenti:   4\n\n");
}

TEST(GroupFile, NoStudents) {
  for (const std::string file : {"Grupa 5", "Grupa 5\r\n", "Grupa 5\n\n Ana\r\nAna\r\n"}) {
    const Reading reading = readBytes(file);
    EXPECT_EQ(reading.run.studentCount, 0) << file;
    EXPECT_TRUE(reading.run.studentNames.empty()) << file;
    EXPECT_EQ(reading.console, " Grupa: 5\n Numar studenti:   0\n\n") << file;
    EXPECT_TRUE(reading.closed) << file;
  }
}

TEST(GroupFile, CountBeyondFourDigitsShowsAsterisks) {
  for (const std::int32_t count : {9999, 10000}) {
    std::string file = "Grupa 1\r\n";
    for (std::int32_t student = 1; student <= count; ++student) {
      file += std::to_string(student) + ". Student " + std::to_string(student) + "\r\n";
    }
    const Reading reading = readBytes(file);
    ASSERT_EQ(reading.run.studentCount, count);
    ASSERT_EQ(reading.run.studentNames.size(), static_cast<std::size_t>(count));
    EXPECT_EQ(reading.run.studentNames.front(), text::makeText<37>("Student 1"));
    EXPECT_EQ(reading.run.studentNames.back(),
              text::makeText<37>("Student " + std::to_string(count)));
    EXPECT_EQ(reading.console, count == 9999 ? " Grupa: 1\n Numar studenti:9999\n\n"
                                             : " Grupa: 1\n Numar studenti:****\n\n");
  }
}

TEST(GroupFile, NamesWithDiacritics) {
  const Reading utf8 = readBytes(
      "Grupa 3112\r\n"
      "1. \xC8\x98tefan Pop\r\n"
      "2. \xC8\x9Aurcanu Ana\r\n"
      "3. \xC3\x81" "d\xC3\xA1m \xC3\x89va\r\n"
      "4. Abcdefghijklmnopqrstuvwxyzabcdefghij\xC3\xA1rpi\r\n");
  EXPECT_EQ(trimmedNames(utf8.run),
            (std::vector<std::string>{"\xC8\x98tefan Pop", "\xC8\x9Aurcanu Ana",
                                      "\xC3\x81" "d\xC3\xA1m \xC3\x89va",
                                      "Abcdefghijklmnopqrstuvwxyzabcdefghij\xC3\xA1"}));
  const Reading cp1250 = readBytes(
      "Grupa 3112\r\n"
      "1. \xAAtefan Pop\r\n"
      "2. \xDEurcanu Ana\r\n"
      "3. \xC1" "d\xE1m \xC9va\r\n"
      "4. Abcdefghijklmnopqrstuvwxyzabcdefghij\xE1rpi\r\n");
  EXPECT_EQ(trimmedNames(cp1250.run),
            (std::vector<std::string>{"\xAAtefan Pop", "\xDEurcanu Ana", "\xC1" "d\xE1m \xC9va",
                                      "Abcdefghijklmnopqrstuvwxyzabcdefghij\xE1"}));
}

TEST(GroupFile, ErrorStops) {
  struct Case {
    std::string file;
    std::string expected;  // the message after "Eroare de intrare: fisierul '...', linia 1: "
  };
  const Case cases[] = {
      {"", "se astepta linia grupei, s-a gasit sfarsitul fisierului."},
      {"Grupa\r\n1 Ana\r\n", "se astepta numarul grupei, s-a gasit 'Grupa'."},
      {"Grupa a doua", "se astepta numarul grupei, s-a gasit 'Grupa a doua'."},
      {"\r\n1 Ana\r\n", "se astepta numarul grupei, s-a gasit o linie goala."},
      {"    \n1 Ana\n", "se astepta numarul grupei, s-a gasit o linie goala."},
      {"Grupa" + blanks(75) + "12\r\n", "se astepta numarul grupei, s-a gasit 'Grupa'."},
      {"Grupa 2147483648\r\n1 Ana\r\n",
       "se astepta un numar de grupa de cel mult 2147483647, s-a gasit '2147483648'."},
      {"Grupa 99999999999999999999 x",
       "se astepta un numar de grupa de cel mult 2147483647, s-a gasit "
       "'99999999999999999999'."},
  };
  for (const Case& c : cases) {
    const Stop stop = stopOn(c.file);
    EXPECT_EQ(stop.message, "Eroare de intrare: fisierul '" + stop.fileName + "', linia 1: " +
                                c.expected);
    EXPECT_EQ(stop.console, "") << c.file;
  }
}

}  // namespace
}  // namespace alocare::roster
