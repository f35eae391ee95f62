/*
 * Checks the reader that turns a saved result file's bytes back into a ReadReport, and the helpers
 * it leans on: splitting bytes into records, stripping line ends, parsing a problem range, taking
 * the exam digit and range out of a result file name, padding a row's name and recognising the
 * date line. Most tests start from namedReport, change or drop a few of its lines, join them with
 * bytesOf and pass them to readResultReport with the name r.rez. That name then appears in every
 * refusal. A refusal is a thrown text::ErrorStop whose text gives the file, the line counted from
 * 1, what was expected and what was found.
 */
#include "output/result_file_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "output/file_names.h"
#include "output/result_name.h"
#include "support/file_records.h"
#include "text/error_stop.h"
#include "text/lines.h"

namespace alocare::output {
namespace {

using testing::padTo;
using testing::records;

// A result file with names: a normal row, a long-name row (37 characters, a three-digit
// number at columns 48 to 50), a normal row whose three-digit number takes columns 46 to 48, a
// set number of two digits, and a re-allocation note.
std::vector<std::string> namedReport() {
  return {
      " Grupa: 3112 anul II",
      " Numar de Studenti:   3",
      "",
      " Problema de Examen Nr.: 1",
      "",
      " Set de Probleme: #12",
      " Numere Probleme: 99-130  (32 probleme)",
      "",
      " Nr_crt  Nume Student                        Numar_Problema_Examen",
      "",
      padTo("   1     Ana Pop", 45) + "99",
      "   2     " + std::string(37, 'L') + " " + "130",
      padTo("   3     Ion  Ionescu 2", 45) + "100",
      "",
      " 2013-01-06   14:05:09",
      "",
      " [Re-alocare, cu: \"Seed_1 (1-30) Grupa 5.dat\"]",
  };
}

// Every line gets CR LF, the last one included, so these inputs always end on a complete record.
std::string bytesOf(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

TEST(ResultFileReader, ReadsTheHeaderTheNamesAndTheNote) {
  const ReadReport report = readResultReport(bytesOf(namedReport()), "r.rez");
  EXPECT_EQ(report.groupDesignation, "3112 anul II");
  EXPECT_EQ(report.studentCount, 3);
  EXPECT_EQ(report.examDigit, '1');
  EXPECT_EQ(report.setNumber, 12);
  EXPECT_EQ(report.firstProblem, 99);
  EXPECT_EQ(report.lastProblem, 130);
  EXPECT_TRUE(report.hasNames);
  // The count comes from the three table rows. The names lose the blanks that pad them out to the
  // number column but keep their inner blanks, as the double blank in the third name shows.
  EXPECT_EQ(report.rowCount, 3);
  EXPECT_EQ(report.names, (std::vector<std::string>{"Ana Pop", std::string(37, 'L'),
                                                    "Ion  Ionescu 2"}));
  EXPECT_TRUE(report.isReallocation);
  EXPECT_EQ(report.noteSeedFileName, "Seed_1 (1-30) Grupa 5.dat");
}

TEST(ResultFileReader, SetNumbersAreReadWhole) {
  // The smallest int32 value, -2147483648, must parse without overflow. The sign is read as part
  // of the number.
  for (const auto& [shown, value] : std::vector<std::pair<std::string, std::int32_t>>{
           {"0", 0}, {"9", 9}, {"10", 10}, {"999", 999}, {"-9", -9}, {"-2147483648", INT32_MIN}}) {
    std::vector<std::string> lines = namedReport();
    lines[5] = " Set de Probleme: #" + shown;
    EXPECT_EQ(readResultReport(bytesOf(lines), "r.rez").setNumber, value) << shown;
  }
}

TEST(ResultFileReader, TableWithoutNamesAndASetShownAsAnAsterisk) {
  std::vector<std::string> lines = namedReport();
  lines[0] = " Grupa: ";
  // The reader accepts an asterisk in place of the set number, and the expectation below shows it
  // is read as 10.
  lines[5] = " Set de Probleme: #*";
  lines[8] = " Nr_crt   Numar_Problema_Examen";
  // A row whose problem number is shown as asterisks still counts, so rowCount stays 3.
  lines[10] = "   1     ***";
  lines[11] = "   2     100";
  lines[12] = "   3      99";
  lines.resize(15);  // no note
  const ReadReport report = readResultReport(bytesOf(lines), "r.rez");
  EXPECT_EQ(report.groupDesignation, "");
  EXPECT_EQ(report.setNumber, 10);
  EXPECT_FALSE(report.hasNames);
  EXPECT_TRUE(report.names.empty());
  EXPECT_EQ(report.rowCount, 3);
  EXPECT_FALSE(report.isReallocation);
}

TEST(ResultFileReader, NoRowsAndLineEndsOfLfAlone) {
  std::vector<std::string> lines = namedReport();
  // Removes indices 10 to 12, the three rows, so the blank line after the heading leads straight
  // to the blank line before the date.
  lines.erase(lines.begin() + 10, lines.begin() + 13);
  std::string bytes;
  // LF alone, with no CR, must be accepted as a line end just like CR LF.
  for (const std::string& line : lines) bytes += line + "\n";
  const ReadReport report = readResultReport(bytes, "r.rez");
  EXPECT_EQ(report.rowCount, 0);
  EXPECT_TRUE(report.isReallocation);
}

// A file that is not a result file is refused at the first header line out of shape.
TEST(ResultFileReader, RefusesAFileWithoutAResultHeader) {
  struct Case {
    std::size_t line;  // from 1
    std::string text;  // what that line is changed to
    std::string message;
  };
  // The shared prefix of every refusal. The number that follows it is the one-based line that was
  // changed.
  const std::string where = "Eroare de intrare: fisierul 'r.rez', linia ";
  const Case cases[] = {
      {1, "Grupa 3112", where + "1: se astepta ' Grupa: ', s-a gasit 'Grupa 3112'."},
      {2, " Numar de Studenti:****",
       where + "2: se astepta ' Numar de Studenti:' si numarul studentilor, s-a gasit "
               "' Numar de Studenti:****'."},
      {3, "x", where + "3: se astepta o linie goala, s-a gasit 'x'."},
      {4, " Problema de Examen Nr.: 12",
       where + "4: se astepta ' Problema de Examen Nr.: ' si o cifra, s-a gasit "
               "' Problema de Examen Nr.: 12'."},
      {6, " Set de Probleme: #x",
       where + "6: se astepta ' Set de Probleme: #' si numarul setului, s-a gasit "
               "' Set de Probleme: #x'."},
      {6, " Set de Probleme: # 2",
       where + "6: se astepta ' Set de Probleme: #' si numarul setului, s-a gasit "
               "' Set de Probleme: # 2'."},
      {7, " Numere Probleme: 1 - 5  (5 probleme)",
       where + "7: se astepta ' Numere Probleme: ' si domeniul, s-a gasit "
               "' Numere Probleme: 1 - 5  (5 probleme)'."},
      {9, "Nume", where + "9: se astepta capul de tabel ' Nr_crt', s-a gasit 'Nume'."},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = namedReport();
    // The case line counts from 1, so one is taken off to index the vector.
    lines[c.line - 1] = c.text;
    try {
      readResultReport(bytesOf(lines), "r.rez");
      // ADD_FAILURE rather than FAIL, so a wrongly accepted case still lets the remaining cases
      // run.
      ADD_FAILURE() << "line " << c.line << " accepted";
    } catch (const text::ErrorStop& stop) {
      EXPECT_EQ(stop.what(), c.message);
    }
  }
  // A file that ends inside the header names the line that is missing.
  try {
    readResultReport(records({" Grupa: 5", " Numar de Studenti:   3"}), "r.rez");
    ADD_FAILURE() << "a short file accepted";
  } catch (const text::ErrorStop& stop) {
    EXPECT_EQ(std::string(stop.what()),
              where + "3: se astepta o linie goala, s-a gasit sfarsitul fisierului.");
  }
}

TEST(ResultFileReader, StudentNameFromRowPadsToThirtySevenCharacters) {
  // A row name is padded with blanks to 37 characters. A name already 37 long comes back
  // unchanged.
  EXPECT_EQ(studentNameFromRow("Ana Pop").view(), padTo("Ana Pop", 37));
  EXPECT_EQ(studentNameFromRow(std::string(37, 'L')).view(), std::string(37, 'L'));
}

TEST(ResultFileReader, PartsOfAResultFileName) {
  struct Case {
    std::string name;
    bool valid;
    std::string examDigit;
    std::string rangeText;
  };
  // A valid name needs the exam digit after "Nr_", a range in parentheses with a dash, and the
  // .rez extension. Negative bounds such as (-5--3) are allowed, and a dot inside the group text,
  // as in 31.2, is not taken for the extension.
  const Case cases[] = {
      {"Probleme Examen Nr_1 (1-30) Grupa 5.rez", true, "1", "1-30"},
      {"Probleme Examen Nr_2 (7-40) Grupa 5[3].rez", true, "2", "7-40"},
      {"Probleme Examen Nr_0 (-5--3) 3112 anul II.rez", true, "0", "-5--3"},
      {"Probleme Examen Nr_1 (1-100) Grupa 31.2.rez", true, "1", "1-100"},
      {"Probleme Examen Nr_1 (1-30) Grupa 5.dat", false, "", ""},
      {"Probleme Examen Nr_1 (1 30) Grupa 5.rez", false, "", ""},
      {"Probleme Examen Nr_1 1-30 Grupa 5.rez", false, "", ""},
      {"rezultate.rez", false, "", ""},
  };
  for (const Case& c : cases) {
    const auto parts = resultNameParts(c.name);
    ASSERT_EQ(parts.has_value(), c.valid) << c.name;
    if (!parts) continue;
    EXPECT_EQ(parts->examDigit, c.examDigit) << c.name;
    EXPECT_EQ(parts->rangeText, c.rangeText) << c.name;
  }
}

TEST(ResultFileReader, RangeTexts) {
  using Range = std::pair<std::int32_t, std::int32_t>;
  // A leading minus belongs to the number, and the dash after the first number separates the two
  // bounds. So "-5--3" gives (-5, -3). Input with nothing after the dash, with blanks, or with a
  // value past the int32 range is refused.
  EXPECT_EQ(rangeOf("1-30"), Range(1, 30));
  EXPECT_EQ(rangeOf("-5-3"), Range(-5, 3));
  EXPECT_EQ(rangeOf("-5--3"), Range(-5, -3));
  EXPECT_EQ(rangeOf("0-999"), Range(0, 999));
  EXPECT_FALSE(rangeOf(""));
  EXPECT_FALSE(rangeOf("5"));
  EXPECT_FALSE(rangeOf("1-"));
  EXPECT_FALSE(rangeOf("1 -5"));
  EXPECT_FALSE(rangeOf("1-99999999999"));
}

TEST(ResultFileReader, RecordsKeepTheirLineEnds) {
  // Each record keeps its own line end. A last record without an end is kept as it stands, and
  // empty input yields no records.
  EXPECT_EQ(text::splitRecords("a\r\nb\nc"), (std::vector<std::string>{"a\r\n", "b\n", "c"}));
  EXPECT_EQ(text::splitRecords(""), std::vector<std::string>{});
  // A lone CR ends a record too: a result file saved again by an editor of CR line ends.
  EXPECT_EQ(text::splitRecords("a\rb\r\r\nc\n\rd\r"),
            (std::vector<std::string>{"a\r", "b\r", "\r\n", "c\n", "\r", "d\r"}));
  EXPECT_EQ(text::withoutLineEnd("a\r\n"), "a");
  EXPECT_EQ(text::withoutLineEnd("a\n"), "a");
  EXPECT_EQ(text::withoutLineEnd("a\r"), "a");
  EXPECT_EQ(text::withoutLineEnd("a"), "a");
}

TEST(ResultFileReader, DateLinesHoldARealDateAndTime) {
  struct Case {
    std::string_view line;
    bool isDate;
  };
  // A date line is exactly one blank, the date, three blanks and the time, with nothing after it.
  // Month lengths and leap years are checked, so 29 February passes only in a leap year, and the
  // hour, minute and second must stay below 24, 60 and 60.
  const Case cases[] = {
      {" 2026-12-12   11:24:58", true},
      {" 2024-02-29   00:00:00", true},   // a leap year
      {" 2000-02-29   23:59:59", true},   // a leap year, by the rule of 400
      {" 1900-02-29   12:00:00", false},  // no leap year, by the rule of 100
      {" 2023-02-29   12:00:00", false},
      {" 2026-04-31   12:00:00", false},
      {" 2026-13-01   12:00:00", false},
      {" 2026-00-10   12:00:00", false},
      {" 2026-01-00   12:00:00", false},
      {" 2026-12-12   24:00:00", false},
      {" 2026-12-12   23:60:00", false},
      {" 2026-12-12   23:59:60", false},
      {" 2026-12-12  11:24:58", false},   // two blanks
      {"2026-12-12   11:24:58", false},    // no leading blank
      {" 2026-12-12   11:24:58 ", false},  // a trailing blank
      {" 2026/12/12   11:24:58", false},
      {" 2026-1a-12   11:24:58", false},
      {" YYYY-MM-DD   hh:mm:ss", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isDateLine(c.line), c.isDate) << c.line;
}

}  // namespace
}  // namespace alocare::output
