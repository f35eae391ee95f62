#include "roster/student_name.h"

#include <gtest/gtest.h>

#include <string>

namespace alocare::roster {
namespace {

std::string blanks(std::size_t count) { return std::string(count, ' '); }

// 36 ASCII letters: a name whose next character is the 37th byte.
const std::string k36Letters = "Abcdefghijklmnopqrstuvwxyzabcdefghij";

struct Case {
  const char* what;
  std::string line;
  std::string name;  // trimmed
};

void expectNames(std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    EXPECT_EQ(studentName(c.line), text::makeText<kNameLength>(c.name)) << c.what;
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
  });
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

TEST(StudentName, CutNeverSplitsAUtf8Letter) {
  const std::string sComma = "\xC8\x98";  // Ș: its first byte would be the 37th
  expectNames({
      {"37th byte starts a two-byte letter", "1 " + k36Letters + sComma + "x", k36Letters},
      {"two-byte letter ends at byte 37", "1 " + k36Letters.substr(1) + sComma + "x",
       k36Letters.substr(1) + sComma},
      {"three-byte sign across byte 37", "1 " + k36Letters.substr(1) + "\xE2\x80\x9Dx",
       k36Letters.substr(1)},
      {"letter across column 80 of a UTF-8 line", "1" + blanks(78) + sComma, ""},
      {"letter ending at column 80", "1" + blanks(77) + sComma, sComma},
      // Column 80 cuts the line in the middle of a letter: the line is UTF-8 as read, so the
      // name ends before that letter rather than in half of it.
      {"name before a letter across column 80",
       "1" + blanks(50) + "Ana" + blanks(25) + sComma + "tefan", "Ana"},
  });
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
