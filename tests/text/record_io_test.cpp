#include "text/record_io.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/console_fixture.h"
#include "support/file_records.h"
#include "text/fixed_text.h"

namespace alocare::text {
namespace {

using testing::ConsoleFixture;
using testing::WrittenFile;

TEST(RecordIo, WorkedExamplesOfOneRecord) {
  const auto name = makeText<37>("Student Unu");
  const auto fullName = makeText<37>("Abcdefghijklmnopqrstuvwxyzabcdefghijk");
  struct Case {
    std::string produced;
    std::string expected;
  };
  // The 37-wide name fills columns 10 to 46. T46 moves back onto its last character, and I2 writes
  // "17" over columns 46 and 47, so the long name shows only 36 letters. With T48, column 47 stays
  // blank and I2 writes " 7". Overwriting works the same way: abcdef, then X at column 5, then yz
  // at column 2 gives ayzdXf.
  const Case cases[] = {
      // Names of declared length 37 at T10, then T46 moves back onto the 37th character.
      {formatRecord(layout("(I4, T10, A, T46, I2)"), {3, name, 17}),
       "   3     Student Unu" + std::string(25, ' ') + "17"},
      {formatRecord(layout("(I4, T10, A, T46, I2)"), {3, fullName, 17}),
       "   3     Abcdefghijklmnopqrstuvwxyzabcdefghij17"},
      {formatRecord(layout("(I4, T10, A, T48, I2)"), {3, fullName, 7}),
       "   3     Abcdefghijklmnopqrstuvwxyzabcdefghijk  7"},
      // Tabs to the right leave blanks; the record ends at the highest column written.
      {formatRecord(layout("(A, T11, A)"), {" Nr_crt", "Numar_Problema_Examen"}),
       " Nr_crt   Numar_Problema_Examen"},
      {formatRecord(layout("(T2, A, TR3, A)"), {"2013-01-06", "14:05:09"}), " 2013-01-06   14:05:09"},
      {formatRecord(layout("(A, T20)"), {"ab"}), "ab"},
      // An empty text written past the end still makes the columns skipped over blanks.
      {formatRecord(layout("(A, T6, A)"), {"ab", ""}), "ab   "},
      // A record longer than a screen line, continued over what stands there.
      {formatRecord(layout("(A, T3, A)"), {std::string_view(std::string(300, 'x')), "yz"}),
       "xxyz" + std::string(296, 'x')},
      {formatRecord(layout("(A, T5, A, T2, A)"), {"abcdef", "X", "yz"}), "ayzdXf"},
      // Integers: right-justified, minus sign, asterisks when too wide, I as I12.
      {formatRecord(layout("(I3)"), {1234}), "***"},
      {formatRecord(layout("(I1)"), {10}), "*"},
      {formatRecord(layout("(I1)"), {-1}), "*"},
      {formatRecord(layout("(I2)"), {-5}), "-5"},
      {formatRecord(layout("(I4)"), {0}), "   0"},
      {formatRecord(layout("(I)"), {2147483562}), "  2147483562"},
      {formatRecord(layout("(I12)"), {-2147483647 - 1}), " -2147483648"},
      {formatRecord(layout("({seed count}I)"), {123456789, 1987654321}, {2}),
       "   123456789  1987654321"},
      {formatRecord(layout("(A, I{a}, A, I{b}, A)"), {" N: ", 1, "-", 30, "."}, {1, 2}), " N: 1-30."},
      // Aw: the first w characters, or right-justified.
      {formatRecord(layout("(A3)"), {"abcdef"}), "abc"},
      {formatRecord(layout("(A6)"), {"ab"}), "    ab"},
      // A text item is written at its declared length, trailing blanks included.
      {formatRecord(layout("(A)"), {makeText<260>("Probleme.rez")}), "Probleme.rez" + std::string(248, ' ')},
      // More data fields than items: the write stops at the first field without an item.
      {formatRecord(layout("(A, I4, A)"), {"x"}), "x"},
      // A colon stops the layout when the items are used up; without it the tab still moves.
      {formatRecord(layout("(A, :, T10, A)"), {"x"}), "x"},
      {formatRecord(layout("(A)"), {}), ""},
  };
  // Every row is formatted when the array is built; this loop only compares.
  for (const Case& c : cases) EXPECT_EQ(c.produced, c.expected);
}

TEST(RecordIo, SlashesMakeEmptyRecordsBeforeAndAfter) {
  WrittenFile file;
  // A slash ends the current record, so one at the end of a layout adds an empty record after the
  // row and one at the start adds an empty record before it. A layout given no items still writes
  // one empty record.
  write(file.channel, layout("(A, T10, A, T46, A, /)"), {" Nr_crt", "Nume Student", "Numar_Problema_Examen"});
  write(file.channel, layout("(/, A, A)"), {" Problema de Examen Nr.: 1"});
  write(file.channel, layout("(/, /, A)"), {" Probleme ne-alocate"});
  write(file.channel, layout("(A)"));
  EXPECT_EQ(file.bytes(),
            " Nr_crt  Nume Student" + std::string(24, ' ') + "Numar_Problema_Examen\r\n\r\n"
            "\r\n Problema de Examen Nr.: 1\r\n"
            "\r\n\r\n Probleme ne-alocate\r\n"
            "\r\n");
}

TEST(RecordIo, PendingRecordIsContinuedByTheNextWrite) {
  WrittenFile file;
  write(file.channel, layout("(I5, $)"), {4});
  write(file.channel, layout("(I5, $)"), {7});
  // The leading slash ends the pending line "    4    7". The width list {1} gives I{k digits} one
  // column for the 2.
  write(file.channel, layout("(/, A, I{k digits}, A)"), {" (Numar de probleme: ", 2, ")"}, {1});
  write(file.channel, layout("(I5, $)"), {9});  // ended by the close, as it stands
  EXPECT_EQ(file.bytes(), "    4    7\r\n (Numar de probleme: 2)\r\n    9\r\n");
}

// Report-like rows written after a pending record and before another write: each continues
// or ends the record as the layout says.
std::string writtenBetweenPendingRecords(const Layout& layout, std::initializer_list<Item> items) {
  std::string records;
  // The memory channel gathers the written bytes in records. The close must come before the return
  // so that the pending "   34" is ended with its CRLF.
  Channel channel = makeMemoryChannel(records, "memory");
  const Layout pending = text::layout("(I5, $)");
  write(channel, pending, {12});
  write(channel, layout, items);
  write(channel, pending, {34});
  close(channel);
  return records;
}

TEST(RecordIo, RowsContinueAndEndPendingRecords) {
  const auto name = makeText<37>("Student Unu");
  struct Case {
    Layout layout;
    std::initializer_list<Item> items;
    std::string expected;
  };
  // The row continues the pending "   12", so columns count from the start of that record. For
  // example, 123456 fills columns 6 to 11, T3 I2 writes " 7" over columns 3 and 4, and TR2 moves
  // from 5 to 7, where abc lands: "   721abc56".
  const Case cases[] = {
      {layout("(I4, T10, I3)"), {3, 17}, "   12   3 17\r\n   34\r\n"},
      {layout("(I4, T10, I3)"), {-12345, 1000}, "   12*******\r\n   34\r\n"},  // both too wide: asterisks
      {layout("(I4, T10, I3)"), {0, -7}, "   12   0 -7\r\n   34\r\n"},
      {layout("(I4, T10, A, T46, I2)"), {3, name, 17}, "   12   3Student Unu" + std::string(25, ' ') + "17\r\n   34\r\n"},
      {layout("(I4, I4, A, I4)"), {1, 2, ":", 3}, "   12   1   2:   3\r\n   34\r\n"},
      {layout("(I4, I4, A, I4)"), {1, 2}, "   12   1   2\r\n   34\r\n"},  // stops at the A without an item
      {layout("(I6, T3, I2, TR2, A3)"), {123456, 7, "abcdef"}, "   721abc56\r\n   34\r\n"},
      {layout("(I3, /, 2I3, $)"), {1, 2, 3}, "   12  1\r\n  2  3   34\r\n"},
      {layout("(I3, /, 2I3, $)"), {1}, "   12  1\r\n\r\n   34\r\n"},  // stops before the slash
      {layout("(I3, :, T10, A)"), {5}, "   12  5\r\n   34\r\n"},
      {layout("(I3, :, T10, A)"), {5, "x"}, "   12  5 x\r\n   34\r\n"},
      {layout("(A, I4, T20, A)"), {"a"}, "   12a\r\n   34\r\n"},
      {layout("(I5, $)"), {4}, "   12    4   34\r\n"},
  };
  for (const Case& c : cases) {
    const std::string written = writtenBetweenPendingRecords(c.layout, c.items);
    EXPECT_EQ(written, c.expected);
  }
}

TEST(RecordIo, ItemsThatDoNotFitTheirLayoutAreAnInternalError) {
  std::string records;
  Channel channel = makeMemoryChannel(records, "memory");
  // Fewer items than fields only stop the write. An item of the wrong kind, or one item more than
  // the layout has data fields, throws ErrorStop.
  EXPECT_THROW(write(channel, layout("(I4, T10, I3)"), {1, "x"}), ErrorStop);
  EXPECT_THROW(write(channel, layout("(I4, T10, I3)"), {1, 2, 3}), ErrorStop);
  EXPECT_THROW(write(channel, layout("(I4, I4, A, I4)"), {1, 2, 3, 4}), ErrorStop);
  EXPECT_THROW(write(channel, layout("(A)"), {5}), ErrorStop);
}

TEST(RecordIo, ConsolePromptStaysOnItsLineUntilTheAnswer) {
  ConsoleFixture console("5\n", /*echo=*/true);
  // The $ leaves the prompt pending, so the echoed answer lands on the prompt's own line.
  write(console.channel, layout("(A, $)"), {" SET de Probleme nr.: "});
  EXPECT_EQ(console.output(), " SET de Probleme nr.: ");
  FixedText<1> answer;
  read(console.channel, layout("(A1)"), {answer});
  // The leading slash starts the new prompt after an empty line, and $ keeps it pending again.
  write(console.channel, layout("(/, A, $)"), {" Noua: "});
  EXPECT_EQ(console.output(), " SET de Probleme nr.: 5\n\n Noua: ");
  EXPECT_EQ(answer.view(), "5");
}

TEST(RecordIo, WriteIntoTextVariable) {
  FixedText<5> range;
  // The text is filled from column 1 and blank-padded to its length. Widths 1, 1 and 2 put "1-30"
  // into 4 of the 5 columns.
  writeToText(range, layout("(I{first}, A1, I{last})"), {1, "-", 30}, {1, 2});
  EXPECT_EQ(range.view(), "1-30 ");
  writeToText(range, layout("(I{first}, A1, I{last})"), {1, "-", 100}, {1, 3});
  EXPECT_EQ(range.view(), "1-100");
  writeToText(range, layout("(I{first}, A1, I{last})"), {-3, "-", 5}, {2, 1});
  EXPECT_EQ(range.view(), "-3-5 ");
  FixedText<1> digit;
  writeToText(digit, layout("(I1)"), {12});
  // I1 cannot hold 12, so the single place gets an asterisk.
  EXPECT_EQ(digit.view(), "*");
}

TEST(RecordIo, WriteWiderThanTheTextVariableIsAnOutputError) {
  FixedText<5> range;
  try {
    // Widths 2, 1 and 3 need 6 columns against 5. The record is refused whole rather than cut.
    writeToText(range, layout("(I{first}, A1, I{last})"), {10, "-", 100}, {2, 3});
    FAIL() << "no error stop";
  } catch (const ErrorStop& stop) {
    EXPECT_STREQ(stop.what(), "Eroare de iesire: textul intern, linia 1: scrierea cere 6 coloane, textul are 5.");
  }
}

TEST(RecordIo, ReadWithLayout) {
  struct Case {
    const char* record;
    std::int32_t expected;
  };
  // Iw: blanks anywhere ignored, all blanks read 0, an optional sign.
  const Case integers[] = {{"3112", 3112}, {"12", 12}, {"31125", 3112}, {"", 0}, {" 1 2", 12},
                           {"-7", -7}, {"+7", 7}, {"   ", 0}};
  // Iw reads only the first w columns, so "31125" gives 3112. A short record reads as padded with
  // blanks, so "" gives 0.
  for (const Case& c : integers) {
    std::int32_t value = -99;
    readFromText(c.record, layout("(I4)"), {value}, {"textul", 1});
    EXPECT_EQ(value, c.expected) << c.record;
  }
  FixedText<1> answer;
  // A1 takes the first character, and it takes a blank when the record is empty.
  readFromText("re-alocare", layout("(A1)"), {answer}, {"textul", 1});
  EXPECT_EQ(answer.view(), "r");
  readFromText("", layout("(A1)"), {answer}, {"textul", 1});
  EXPECT_EQ(answer.view(), " ");
  FixedText<8> wide;
  // A plain A reads the target's declared length of 8 and pads "abc" with blanks.
  readFromText("abc", layout("(A)"), {wide}, {"textul", 1});
  EXPECT_EQ(wide.view(), "abc     ");
}

TEST(RecordIo, ReadErrorsNameThePlaceAndWhatWasFound) {
  const struct {
    const char* record;
    const char* message;
  } cases[] = {
      {"A12", "Eroare de intrare: textul, linia 1: se astepta un numar intreg, s-a gasit 'A12'."},
      {"1.5", "Eroare de intrare: textul, linia 1: se astepta un numar intreg, s-a gasit '1.5'."},
      {"-", "Eroare de intrare: textul, linia 1: se astepta un numar intreg, s-a gasit '-'."},
  };
  for (const auto& c : cases) {
    std::int32_t value = 0;
    try {
      // The message quotes the columns the I4 field read.
      readFromText(c.record, layout("(I4)"), {value}, {"textul", 1});
      ADD_FAILURE() << c.record;
    } catch (const ErrorStop& stop) {
      EXPECT_STREQ(stop.what(), c.message);
    }
  }
  ConsoleFixture console("");
  FixedText<1> answer;
  try {
    read(console.channel, layout("(A1)"), {answer});
    ADD_FAILURE() << "end of input";
  } catch (const ErrorStop& stop) {
    EXPECT_STREQ(stop.what(),
                 "Eroare de intrare: consola, linia 1: se astepta o linie de text, s-a gasit sfarsitul intrarii.");
  }
}

}  // namespace
}  // namespace alocare::text
