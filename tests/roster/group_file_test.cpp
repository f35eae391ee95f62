/*
 * Tests the reading of a group file: a group line that must hold a group number, then student
 * lines that begin with a digit in column 1, in any common line end and text encoding. readBytes
 * and stopOn write the bytes to a temporary folder, open them on channel 1 and call readGroupFile,
 * keeping the run state and console text, or the error stop's message and the file's full path.
 * toCp1250, toUtf16, saved and withLineEnds rebuild one UTF-8 class list in each encoding and line
 * end. OneClassListInEveryEncoding then checks that names, designation, result file name and table
 * rows agree once turned back into UTF-8.
 */
#include "roster/group_file.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "output/report.h"
#include "output/file_names.h"
#include "output/result_name.h"
#include "roster/group_texts.h"
#include "roster/letters.h"
#include "roster/student_name.h"
#include "run/run_state.h"
#include "shell/open_existing.h"
#include "text/text_encoding.h"
#include "support/console_fixture.h"
#include "support/file_records.h"
#include "support/temp_folder.h"
#include "text/error_stop.h"
#include "text/text_encoding.h"

namespace alocare::roster {
namespace {

constexpr std::string_view kFileName = "grupa.txt";

// The outcome of a read that ended normally; closed records whether readGroupFile left channel 1
// closed.
struct Reading {
  run::RunState run;
  std::string console;
  bool closed = false;
};

// Writes `bytes` as a group file, opens it on channel 1 and reads it.
Reading readBytes(std::string_view bytes) {
  // The folder and the console fixture outlive the inner block, so the file stays on disk while it
  // is read and the console text is still there afterwards.
  alocare::testing::TempFolder folder;
  alocare::testing::ConsoleFixture console("");  // not read; "" keeps its input non-null
  Reading reading;
  {
    text::Channels io;
    // The console channel is moved into io, and console.output() is taken only after io has been
    // destroyed at the end of the block.
    io.console = std::move(console.channel);
    folder.write(kFileName, bytes);
    EXPECT_TRUE(shell::openExisting(io.file1, folder.file(kFileName)));
    readGroupFile(reading.run, io);
    // Checked inside the block, while io and its channel still exist.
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
  // The full path is kept so each test can build the expected message, which quotes the path as it
  // was opened.
  stop.fileName = folder.file(kFileName);
  {
    text::Channels io;
    io.console = std::move(console.channel);
    folder.write(kFileName, bytes);
    EXPECT_TRUE(shell::openExisting(io.file1, stop.fileName));
    // A run of its own, local to the try, since after an error stop nothing in it is checked.
    run::RunState run;
    try {
      readGroupFile(run, io);
      // Reached only when readGroupFile returns without an error stop.
      ADD_FAILURE() << "no error stop for '" << bytes << "'";
    } catch (const text::ErrorStop& error) {
      stop.message = error.what();
    }
  }
  stop.console = console.output();
  return stop;
}

// Names are kept as fixed texts padded with blanks (see the makeText<37> comparisons); trimming
// leaves the visible names to compare.
std::vector<std::string> trimmedNames(const run::RunState& run) {
  std::vector<std::string> names;
  for (const StudentName& name : run.studentNames) {
    names.emplace_back(text::trimmed(name.view()));
  }
  return names;
}

// Used to push text to exactly column 80 of a line.
std::string blanks(std::size_t count) { return std::string(count, ' '); }

// An indented line and a line that begins with a letter are both passed over. The line "3 Student
// Trei", with no dot after its number, still counts as a student.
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
  // Columns are 1-based: in "Grupa 3112 anul II" the G is column 1 and the 3 of 3112 is column 7.
  EXPECT_EQ(run.groupDigitsStart, 7);
  EXPECT_EQ(run.groupNumber, 3112);
  // A group read from a file leaves the typed group text empty.
  EXPECT_EQ(run.groupTextLength, 0);
  EXPECT_EQ(run.studentCount, 3);
  EXPECT_EQ(trimmedNames(run), (std::vector<std::string>{"Student Unu", "Student Doi",
                                                         "Student Trei"}));
  EXPECT_EQ(run.studentNames[0], text::makeText<37>("Student Unu"));
  EXPECT_EQ(groupDesignation(run), "3112 anul II");
  EXPECT_EQ(groupNameText(run), "Grupa 3112 anul II");
  // The count is right-aligned in four columns: 3 is shown as "   3".
  EXPECT_EQ(reading.console, " Grupa: 3112 anul II\n Numar studenti:   3\n\n");
  EXPECT_TRUE(reading.closed);
}

TEST(GroupFile, LineEndsDoNotMatter) {
  // LF, CR LF and lone CR are mixed, with and without an end after the last line; empty lines
  // between students are not students.
  const std::string files[] = {
      "Grupa 3112 anul II\n1. Student Unu\n2. Student Doi\n   indented\nNote\n3 Student Trei\n",
      "Grupa 3112 anul II\r\n1. Student Unu\r\n2. Student Doi\r\n   x\r\nNote\r\n3 Student Trei",
      "Grupa 3112 anul II\n1. Student Unu\r\n2. Student Doi\n\n\r\n3 Student Trei\r\n",
      // A lone CR ends a line too (older Mac editors, Excel's "CSV (Macintosh)").
      "Grupa 3112 anul II\r1. Student Unu\r2. Student Doi\r   indented\rNote\r3 Student Trei\r",
      "Grupa 3112 anul II\r1. Student Unu\n2. Student Doi\r\n\r\r\n3 Student Trei",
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
  // Traced cases: "   Grupa 5   " has its digit in column 10, and its trailing blanks are dropped,
  // so the heading length is 10. In "Grupa -12" the minus is not part of the designation, so the
  // digits start at column 8. A tab counts as one column. In the last case, "Grupa" and 73 blanks
  // fill columns 1 to 78, so only "12" fits in columns 79 and 80, and 12 is the number. Leading
  // zeros do not count toward the 2147483647 limit.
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
    // One student follows each group line, so every console line shows a count of 1.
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
  // Column 1 must be a digit: a blank, a tab or a minus there makes a line that is passed over.
  // "12" alone counts as a student with an empty name. A name keeps at most 37 characters:
  // "Ionescu-Popescu Maria Magdalena Alexandra" ends at "Alexa", its 37th. After "5" and 74 blanks
  // the name starts in column 76, so columns 76 to 80 keep "Popes". After "6", the ")..[" before
  // the first letter is skipped.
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
  // Files that end right after the group line, or that hold only lines passed over, give a count
  // of 0 and no names, and the file is still closed.
  for (const std::string file : {"Grupa 5", "Grupa 5\r\n", "Grupa 5\n\n Ana\r\nAna\r\n"}) {
    const Reading reading = readBytes(file);
    EXPECT_EQ(reading.run.studentCount, 0) << file;
    EXPECT_TRUE(reading.run.studentNames.empty()) << file;
    EXPECT_EQ(reading.console, " Grupa: 5\n Numar studenti:   0\n\n") << file;
    EXPECT_TRUE(reading.closed) << file;
  }
}

TEST(GroupFile, CountBeyondFourDigitsShowsAsterisks) {
  // A 10000-line file is built to push the count past four digits, which the count field then
  // shows as asterisks.
  for (const std::int32_t count : {9999, 10000}) {
    std::string file = "Grupa 1\r\n";
    for (std::int32_t student = 1; student <= count; ++student) {
      file += std::to_string(student) + ". Student " + std::to_string(student) + "\r\n";
    }
    const Reading reading = readBytes(file);
    ASSERT_EQ(reading.run.studentCount, count);
    // No run serves more than 3000 students: the names of the rest are not kept, since such a
    // group is refused once the range is known.
    ASSERT_EQ(reading.run.studentNames.size(), static_cast<std::size_t>(run::kMostStudents));
    EXPECT_EQ(reading.run.studentNames.front(), text::makeText<37>("Student 1"));
    EXPECT_EQ(reading.run.studentNames.back(), text::makeText<37>("Student 3000"));
    EXPECT_EQ(reading.console, count == 9999 ? " Grupa: 1\n Numar studenti:9999\n\n"
                                             : " Grupa: 1\n Numar studenti:****\n\n");
  }
}

TEST(GroupFile, NamesWithDiacritics) {
  // The fourth name has 36 ASCII letters before a letter with a diacritic. In UTF-8 that letter
  // takes two bytes and is still kept, as the 37th character, so the limit counts characters, not
  // bytes. In Windows-1250 the same letter is one byte and is also the 37th.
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
  // With "Grupa" and 75 blanks, the digits fall beyond column 80 and are cut off, so no number is
  // found and only "Grupa" is quoted. 2147483648 is one more than the largest 32-bit signed value.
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

// The encodings a teacher's editor saves a class list in. Every text below is written in UTF-8
// and saved in each of them.
enum class Saved { kAscii, kCp1250, kUtf8, kUtf8WithMark, kUtf16LeWithMark, kUtf16BeWithMark,
                   kUtf16LeWithoutMark, kUtf16BeWithoutMark };

const char* nameOf(Saved saved) {
  switch (saved) {
    case Saved::kAscii: return "ASCII";
    case Saved::kCp1250: return "Windows-1250";
    case Saved::kUtf8: return "UTF-8";
    case Saved::kUtf8WithMark: return "UTF-8 with BOM";
    case Saved::kUtf16LeWithMark: return "UTF-16 LE with BOM";
    case Saved::kUtf16BeWithMark: return "UTF-16 BE with BOM";
    case Saved::kUtf16LeWithoutMark: return "UTF-16 LE without BOM";
    case Saved::kUtf16BeWithoutMark: return "UTF-16 BE without BOM";
  }
  // Reached only for a value outside the enumerators, which the switch covers one by one.
  return "";
}

// The code page 1250 bytes of the few letters with diacritics used here.
std::string toCp1250(std::string_view utf8) {
  const std::pair<std::string_view, char> letters[] = {
      {"\xC4\x83", '\xE3'}, {"\xC3\xA2", '\xE2'}, {"\xC3\xAE", '\xEE'},  // ă â î
      {"\xC5\x9F", '\xBA'}, {"\xC5\xA3", '\xFE'}, {"\xC5\x9E", '\xAA'},  // ş ţ Ş
      {"\xC5\xA2", '\xDE'},                                                // Ţ
  };
  std::string out;
  for (std::size_t at = 0; at < utf8.size();) {
    bool found = false;
    for (const auto& [letter, byte] : letters) {
      if (utf8.substr(at, letter.size()) == letter) {
        out += byte;
        at += letter.size();
        found = true;
        break;
      }
    }
    if (!found) out += utf8[at++];
  }
  return out;
}

// Writes each code unit as two bytes, low byte first when littleEndian. A character at or above
// 0x10000 becomes two units: 0x10000 itself gives 0xD800 and then 0xDC00.
std::string toUtf16(std::string_view utf8, bool littleEndian) {
  std::string out;
  const auto unit = [&](char32_t value) {
    const char high = static_cast<char>(value >> 8);
    const char low = static_cast<char>(value & 0xFF);
    out += littleEndian ? std::string{low, high} : std::string{high, low};
  };
  for (std::size_t at = 0; at < utf8.size();) {
    const text::CodePoint character = text::decodeUtf8(utf8, at);
    if (character.value >= 0x10000) {
      unit(0xD800 + ((character.value - 0x10000) >> 10));
      unit(0xDC00 + ((character.value - 0x10000) & 0x3FF));
    } else {
      unit(character.value);
    }
    // Moves on by the decoded character's length in UTF-8 bytes.
    at += static_cast<std::size_t>(character.size);
  }
  return out;
}

// Prepends the standard byte order marks: EF BB BF for UTF-8, FF FE for UTF-16 little-endian, FE
// FF for big-endian.
std::string saved(std::string_view utf8, Saved how) {
  switch (how) {
    case Saved::kAscii:
    case Saved::kUtf8: return std::string(utf8);
    case Saved::kCp1250: return toCp1250(utf8);
    case Saved::kUtf8WithMark: return "\xEF\xBB\xBF" + std::string(utf8);
    case Saved::kUtf16LeWithMark: return "\xFF\xFE" + toUtf16(utf8, true);
    case Saved::kUtf16BeWithMark: return "\xFE\xFF" + toUtf16(utf8, false);
    case Saved::kUtf16LeWithoutMark: return toUtf16(utf8, true);
    case Saved::kUtf16BeWithoutMark: return toUtf16(utf8, false);
  }
  return {};
}

// What a class list yields whatever it was saved in, all in UTF-8.
struct ClassList {
  std::string file;  // UTF-8, CR LF line ends
  std::string designation;
  std::vector<std::string> names;
  std::string resultFileName;
  std::string rows;  // for the problems 4, 2, 5, 1
};

// The indented line is passed over, so four students remain, and the number 3112 follows "Grupa".
const ClassList kPlainList = {
    "Grupa 3112 Stiinte\r\n1. Ana Popescu\r\n2. Stefan Ionescu\r\n   indentat: nu\r\n"
    "3) Turcanu Mihaela\r\n4. Radu Constantinescu-Balanescu\r\n",
    "3112 Stiinte",
    {"Ana Popescu", "Stefan Ionescu", "Turcanu Mihaela", "Radu Constantinescu-Balanescu"},
    "Probleme Examen Nr_1 (1-5) Grupa 3112 Stiinte.rez",
    testing::records({
        "   1     Ana Popescu                          4",
        "   2     Stefan Ionescu                       2",
        "   3     Turcanu Mihaela                      5",
        "   4     Radu Constantinescu-Balanescu        1",
    }),
};

// The same list with the diacritics of Romanian in the forms code page 1250 holds (Ş and Ţ
// with a cedilla).
const ClassList kListWithDiacritics = {
    "Grupa 3112 \xC5\x9Etiin\xC5\xA3" "e\r\n1. Ana Popescu\r\n2. \xC5\x9Etefan Ionescu\r\n"
    "   indentat: nu\r\n3) \xC5\xA2urcanu Mihaela\r\n"
    "4. Radu Constantinescu-B\xC4\x83l\xC4\x83nescu\r\n",
    "3112 \xC5\x9Etiin\xC5\xA3" "e",
    {"Ana Popescu", "\xC5\x9Etefan Ionescu", "\xC5\xA2urcanu Mihaela",
     "Radu Constantinescu-B\xC4\x83l\xC4\x83nescu"},
    "Probleme Examen Nr_1 (1-5) Grupa 3112 \xC5\x9Etiin\xC5\xA3" "e.rez",
    testing::records({
        "   1     Ana Popescu                          4",
        "   2     \xC5\x9Etefan Ionescu                       2",
        "   3     \xC5\xA2urcanu Mihaela                      5",
        "   4     Radu Constantinescu-B\xC4\x83l\xC4\x83nescu        1",
    }),
};

// A text written by the run in the file's own encoding, in UTF-8 (UTF-16 files are read as
// UTF-8, and the run writes what it read).
std::string asUnicode(std::string_view written, Saved how) {
  return how == Saved::kCp1250 ? text::cp1250ToUtf8(written) : std::string(written);
}

// `text`, whose lines end in CR LF, with `lineEnd` after each line instead (after the last one
// only when `lastEnded`).
std::string withLineEnds(std::string_view text, std::string_view lineEnd, bool lastEnded) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find("\r\n", at);
    out += text.substr(at, end - at);
    at = end + 2;
    if (at < text.size() || lastEnded) out += lineEnd;
  }
  return out;
}

// Each list is tried in each of its encodings and each line end. SCOPED_TRACE names the
// combination in any failure. The list with diacritics leaves out ASCII, which cannot hold its
// letters.
TEST(GroupFile, OneClassListInEveryEncoding) {
  const struct {
    const ClassList* list;
    std::vector<Saved> encodings;
  } lists[] = {
      {&kPlainList, {Saved::kAscii, Saved::kCp1250, Saved::kUtf8, Saved::kUtf8WithMark,
                     Saved::kUtf16LeWithMark, Saved::kUtf16BeWithMark}},
      {&kListWithDiacritics, {Saved::kCp1250, Saved::kUtf8, Saved::kUtf8WithMark,
                              Saved::kUtf16LeWithMark, Saved::kUtf16BeWithMark}},
  };
  // Every line end an editor saves, and none after the last line.
  const struct {
    const char* lineEnd;
    bool lastEnded;
    const char* label;
  } lineEnds[] = {{"\r\n", true, "CR LF"},
                  {"\n", true, "LF"},
                  {"\r", true, "CR"},
                  {"\r", false, "CR, none after the last line"},
                  {"\r\n", false, "CR LF, none after the last line"}};
  for (const auto& [list, encodings] : lists) {
    for (const Saved how : encodings) {
      for (const auto& [lineEnd, lastEnded, label] : lineEnds) {
        const std::string bytes = saved(withLineEnds(list->file, lineEnd, lastEnded), how);
        SCOPED_TRACE(std::string(nameOf(how)) + ", " + label + ": " + list->designation);
        Reading reading = readBytes(bytes);
        run::RunState& run = reading.run;
        EXPECT_EQ(run.groupNumber, 3112);
        EXPECT_EQ(run.studentCount, 4);
        std::vector<std::string> names;
        for (const std::string& name : trimmedNames(run)) names.push_back(asUnicode(name, how));
        EXPECT_EQ(names, list->names);
        EXPECT_EQ(asUnicode(groupDesignation(run), how), list->designation);
        EXPECT_EQ(asUnicode(reading.console, how),
                  " Grupa: " + list->designation + "\n Numar studenti:   4\n\n");

        // The result file name is the same Unicode text, whatever the file's encoding.
        run.examDigit.chars[0] = '1';
        text::assign(run.rangeText, "1-5");
        run.rangeTextLength = 3;
        EXPECT_EQ(text::fileNameOf(output::firstResultFileName(run).view()), list->resultFileName);

        // The rows, in the file's own encoding, put the problem in the same visible columns.
        testing::WrittenFile file;
        // The rows come out in the file's own encoding; converted back, each must match the
        // expected row exactly. The problem numbers therefore line up by characters, not bytes.
        const std::vector<std::int32_t> problems = {4, 2, 5, 1};
        output::writeRows(run, file.channel, 1, problems);
        EXPECT_EQ(asUnicode(file.bytes(), how), list->rows);
      }
    }
  }
}

// UTF-16 without a mark, applied to text that is mostly ASCII, puts a NUL byte into almost every
// character, so it is refused the same way as a binary file.
TEST(GroupFile, UnmarkedUtf16AndBinaryGroupLinesAreRefused) {
  const std::string refused =
      "se astepta linia grupei ca text (ASCII, UTF-8, UTF-16 cu marcaj BOM sau Windows-1250), "
      "s-a gasit un octet NUL (un fisier binar, sau UTF-16 fara marcaj BOM).";
  // The explicit lengths keep the bytes after the embedded NUL bytes. The last case starts with FF
  // FE, like a UTF-16 little-endian mark, and then holds NUL code units.
  const std::string files[] = {
      saved(kListWithDiacritics.file, Saved::kUtf16LeWithoutMark),
      saved(kListWithDiacritics.file, Saved::kUtf16BeWithoutMark),
      std::string("Grupa 31\0" "12\r\n1 Ana\r\n", 16),
      std::string("\x7F" "ELF\x02\x01\x01\0\0\0 1 2\n", 15),
      // UTF-32 starts like UTF-16 with a mark, then holds NUL code units.
      std::string("\xFF\xFE\0\0G\0\0\0" "1\0\0\0", 12),
  };
  for (const std::string& file : files) {
    const Stop stop = stopOn(file);
    EXPECT_EQ(stop.message,
              "Eroare de intrare: fisierul '" + stop.fileName + "', linia 1: " + refused);
    EXPECT_EQ(stop.console, "");
  }
}

// The console must be empty even when the faulty bytes come after the student lines, so the whole
// file is checked before anything is shown.
TEST(GroupFile, MalformedUtf16IsAnErrorStopBeforeAnythingIsShown) {
  const std::string kHalfPair =
      "se astepta text UTF-16 corect, s-a gasit o jumatate de pereche de surogate UTF-16.";
  const struct {
    std::string file;
    std::string expected;
  } cases[] = {
      {"\xFF\xFE" + toUtf16("Grupa 5\r\n1 Ana\r\n", true) + std::string("\x00\xD8", 2) +
           toUtf16("x\r\n", true),
       "linia 3: " + kHalfPair},
      {"\xFE\xFF" + toUtf16("Grupa 5\r\n", false) + std::string("\xDC\x00", 2),
       "linia 2: " + kHalfPair},
      {"\xFF\xFE" + toUtf16("Grupa 5\r\n1 Ana", true) + "\n",
       "linia 2: se astepta text UTF-16 corect, s-a gasit un octet fara pereche la sfarsitul "
       "fisierului."},
  };
  for (const auto& c : cases) {
    const Stop stop = stopOn(c.file);
    EXPECT_EQ(stop.message, "Eroare de intrare: fisierul '" + stop.fileName + "', " + c.expected);
    EXPECT_EQ(stop.console, "");
  }
  // A character beyond the first 65536, as a surrogate pair, is one character of the line.
  const Reading reading =
      readBytes("\xFF\xFE" + toUtf16("Grupa 5 \xF0\x9F\x93\x9A\r\n1 Ana\r\n", true));
  // The surrogate pair has become one four-byte UTF-8 character in the designation.
  EXPECT_EQ(groupDesignation(reading.run), "5 \xF0\x9F\x93\x9A");
}

TEST(GroupFile, Utf8GroupLinesCount80Characters) {
  // 80 columns of a UTF-8 line are 80 characters: a heading of two-byte letters keeps all of
  // them, and the number found after them is whole.
  std::string letters;
  for (int k = 0; k < 72; ++k) letters += "\xC4\x83";  // ă
  // 72 two-byte letters and " 1234567" are 80 characters but 152 bytes, so " tail" lies beyond
  // column 80 and is dropped. Lengths and positions are kept in bytes: the 1 sits at byte 146,
  // that is 144 letter bytes, then a blank, then the digit.
  const Reading reading = readBytes(letters + " 1234567 tail\r\n1 Ana\r\n");
  EXPECT_EQ(reading.run.groupNumber, 1234567);
  EXPECT_EQ(groupNameText(reading.run), letters + " 1234567");
  EXPECT_EQ(reading.run.groupHeadingLength, 152);
  EXPECT_EQ(reading.run.groupDigitsStart, 146);
  // A UTF-8 mark is no part of line 1.
  const Reading marked = readBytes("\xEF\xBB\xBFGrupa 7\r\n1 Ana\r\n");
  EXPECT_EQ(groupNameText(marked.run), "Grupa 7");
  EXPECT_EQ(marked.run.studentCount, 1);
}

}  // namespace
}  // namespace alocare::roster
