#include "roster/student_name.h"

#include <gtest/gtest.h>

#include <string>

namespace alocare::roster {
namespace {

std::string blanks(std::size_t count) { return std::string(count, ' '); }

std::string repeated(const std::string& text, std::size_t count) {
  std::string all;
  for (std::size_t k = 0; k < count; ++k) all += text;
  return all;
}

// 36 ASCII letters: a name whose next character is the 37th byte.
const std::string k36Letters = "Abcdefghijklmnopqrstuvwxyzabcdefghij";

struct Case {
  const char* what;
  std::string line;
  std::string name;  // trimmed
};

// The columns of a UTF-8 text: its characters, each begun by a byte that is no continuation
// byte (10xxxxxx).
std::size_t utf8Columns(std::string_view text) {
  std::size_t columns = 0;
  for (const char c : text) columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return columns;
}

// Each line's name must be `name` padded to 37 columns: bytes of single-byte lines, characters
// of UTF-8 ones.
void expectNames(std::initializer_list<Case> cases, bool utf8 = false) {
  for (const Case& c : cases) {
    const std::size_t columns = utf8 ? utf8Columns(c.name) : c.name.size();
    EXPECT_EQ(studentName(c.line).view(), c.name + blanks(kNameLength - columns)) << c.what;
  }
}

TEST(StudentName, AsciiNames) {
  expectNames({
      {"number and dot", "1. Student Unu", "Student Unu"},
      {"number only", "3 Student Trei", "Student Trei"},
      {"brackets and dashes", "12) - [Ion] Pop", "Ion] Pop"},
      {"digits alone", "12", ""},
      {"no letter at all", "7. 123 -- ..", ""},
      {"trailing blanks dropped", "4 Ana Pop     ", "Ana Pop"},
      {"inner blanks kept", "5 Ana   Maria  Pop", "Ana   Maria  Pop"},
      {"name of exactly 37", "6 " + k36Letters + "k", k36Letters + "k"},
      {"name over 37 keeps 37", "7 " + k36Letters + "klmnop", k36Letters + "k"},
      {"text beyond column 80 never seen", "8" + blanks(74) + "Popescu", "Popes"},
      {"letter beyond column 80 only", "9" + blanks(80) + "Pop", ""},
  });
}

TEST(StudentName, DiacriticsInUtf8) {
  expectNames({
      {"S comma below", "1. \xC8\x98tefan Pop", "\xC8\x98tefan Pop"},
      {"T comma below", "2 \xC8\x9Aurcanu Ana", "\xC8\x9Aurcanu Ana"},
      {"A acute", "3 \xC3\x81" "d\xC3\xA1m \xC3\x89va", "\xC3\x81" "d\xC3\xA1m \xC3\x89va"},
      {"S cedilla", "4 \xC5\x9E" "erban", "\xC5\x9E" "erban"},
      {"quotes are not letters", "5 \xE2\x80\x9EIon\xE2\x80\x9D Pop", "Ion\xE2\x80\x9D Pop"},
      {"times sign is not a letter", "6 \xC3\x97 Ana", "Ana"},
      {"no-break space is not a letter", "7\xC2\xA0\xC3\x8Env\xC4\x83\xC8\x9B",
       "\xC3\x8Env\xC4\x83\xC8\x9B"},
  }, /*utf8=*/true);
}

TEST(StudentName, DiacriticsInCodePage1250) {
  expectNames({
      {"S cedilla", "1. \xAAtefan Pop", "\xAAtefan Pop"},
      {"T cedilla", "2 \xDEurcanu Ana", "\xDEurcanu Ana"},
      {"A acute", "3 \xC1" "d\xE1m", "\xC1" "d\xE1m"},
      {"S caron", "4 \x8A" "imon", "\x8A" "imon"},
      {"times sign is not a letter", "5 \xD7 Ana", "Ana"},
      {"quotes are not letters", "6 \x84Ion\x94", "Ion\x94"},
  });
}

TEST(StudentName, Utf8NamesKeep37CharactersOf80) {
  // A letter of two bytes takes one column: a UTF-8 name keeps 37 characters, and the 80
  // columns of its line are 80 characters, never cut inside one.
  const std::string sComma = "\xC8\x98";  // Ș
  const std::string quote = "\xE2\x80\x9D";  // ” (three bytes)
  expectNames({
      {"37th character is a two-byte letter", "1 " + k36Letters + sComma + "x",
       k36Letters + sComma},
      {"37 two-byte letters of 40", "1 " + repeated(sComma, 40), repeated(sComma, 37)},
      {"three-byte sign as the 37th character", "1 " + k36Letters + quote + "x",
       k36Letters + quote},
      // std::string("1") + ...: GCC 12 warns wrongly of overlapping copies (-Wrestrict) in
      // "literal" + a temporary string at -O3.
      {"letter as the 80th character", std::string("1") + blanks(78) + sComma, sComma},
      {"letter as the 81st character is never seen", std::string("1") + blanks(79) + sComma, ""},
      {"columns count characters before the name", std::string("1") + repeated(quote, 77) + "Ana", "An"},
      {"name across column 80", std::string("1") + blanks(50) + "Ana" + blanks(25) + sComma + "tefan",
       "Ana" + blanks(25) + sComma},
  }, /*utf8=*/true);
}

TEST(StudentName, MakeStudentNameCountsColumns) {
  // The one maker of names: 37 columns, blank-padded or cut, and its two questions.
  const std::string a = "\xC4\x83";  // ă
  struct Case {
    std::string name;
    bool utf8;
    std::string stored;
    bool multiByte;
    std::int32_t trimmed;
  };
  const Case cases[] = {
      {"Ana Pop", false, "Ana Pop" + blanks(30), false, 7},
      {"Ana Pop", true, "Ana Pop" + blanks(30), false, 7},
      {"B" + a + "l" + a + "nescu", true, "B" + a + "l" + a + "nescu" + blanks(28), true, 9},
      // The same bytes as code page 1250 are eleven columns of single bytes.
      {"B" + a + "l" + a + "nescu", false, "B" + a + "l" + a + "nescu" + blanks(26), false, 11},
      {k36Letters + "kl", false, k36Letters + "k", false, 37},
      {k36Letters + a + "l", true, k36Letters + a, true, 37},
      {"", true, blanks(37), false, 0},
  };
  for (const Case& c : cases) {
    const StudentName name = makeStudentName(c.name, c.utf8);
    EXPECT_EQ(name.view(), c.stored) << c.name;
    EXPECT_EQ(hasMultiByteLetters(name), c.multiByte) << c.name;
    EXPECT_EQ(trimmedColumns(name), c.trimmed) << c.name;
  }
  // A 37-byte fixed text is a single-byte name as it stands.
  EXPECT_EQ(StudentName(text::makeText<kNameLength>("Ana")), makeStudentName("Ana", false));
}

TEST(StudentName, SingleByteLinesAreCutAtByte37) {
  expectNames({
      // A byte that is not UTF-8 anywhere in the line, even beyond column 80, makes it a
      // code page 1250 line: bytes are characters and byte 37 is kept.
      {"C8 as the 37th byte", "1 " + k36Letters + "\xC8\x98x" + blanks(50) + "\xFF",
       k36Letters + "\xC8"},
      {"code page 1250 letter as the 37th byte", "1 " + k36Letters + "\xAAx", k36Letters + "\xAA"},
  });
}

}  // namespace
}  // namespace alocare::roster
