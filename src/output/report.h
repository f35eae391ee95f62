// The result report, every line of the result file: the header, the rows of each pass, the
// unallocated and the duplicate lists, the date line and the re-allocation note. The functions
// decide nothing (the passes choose what goes into each section); each writes through one
// layout per record, so that every call can be held against the line it produces, and ends its
// last record: none leaves a pending line. Output errors are error stops of the text layer.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "allocation/passes.h"
#include "output/run_records.h"
#include "text/channel.h"

namespace alocare::shell {
class Shell;
}

namespace alocare::output {

using allocation::DuplicateRow;

// Writes the header: " Grupa: " and the group designation; " Numar de Studenti:" and
// studentCount (I4); an empty line and " Problema de Examen Nr.: " with examDigit; an empty
// line and " Set de Probleme: #" with setNumber (whole: one column for 0 to 9, as many as it
// needs otherwise); the range line
// " Numere Probleme: S-E  (N probleme)" with unpadded numbers, then an empty line.
// REQUIRES: firstDigits, lastDigits and countDigits are the digit counts of their values.
void writeReportHeader(const RunRecords& run, text::Channel& channel);

// Writes the table heading and an empty line: " Nr_crt", "Nume Student" from column 10 and
// "Numar_Problema_Examen" from column 46 when hasGroupFile; otherwise " Nr_crt" and
// "Numar_Problema_Examen" from column 11.
void writeTableHeading(const RunRecords& run, text::Channel& channel);

// Writes one row per entry of `problems`, for the students numbered from firstStudentNumber
// on. With a group file: the student number (I4), the whole 37-column name from column 10
// and the problem (I2) from column 46, over the name's last column; a name whose trimmed
// length is 36 or 37 columns puts the problem at column 48 instead, so that no letter is lost.
// Columns are visible columns: a UTF-8 letter of several bytes takes one (roster/student_name.h),
// so such a row has more bytes than columns, and a row of single-byte text is byte for byte
// what the layouts (I4, T10, A, T46, I2) and (I4, T10, A, T48, I2) give.
// A problem number that does not fit those two columns (100 or more, -10 or less) is written
// whole from the same column on (columns 46 to 48, or 48 to 50 after a long name).
// Without: the student number (I4) and the problem (I3) from column 10. Numbers too wide for
// their field show as asterisks (no range the program takes has such numbers: its range text
// holds at most five characters, and a group at most three times the range).
// REQUIRES: when hasGroupFile, studentNames holds every student number written.
void writeRows(const RunRecords& run, text::Channel& channel, std::int32_t firstStudentNumber,
               std::span<const std::int32_t> problems);

// Writes two empty lines, " Probleme ne-alocate", then all of `problems` on one line, five
// columns each however many there are, then " (Numar de probleme: k)" on the next line.
void writeUnallocatedList(text::Channel& channel, std::span<const std::int32_t> problems);

// Writes an empty line, then " Probleme ne-alocate: 0" (the group exactly fills the range).
void writeNoUnallocatedProblems(text::Channel& channel);

// Writes two empty lines, " Probleme dublate", the heading " Nr_crt" with
// "Numar_Problema_Examen" from column 13, and an empty line.
void writeDuplicateHeading(text::Channel& channel);

// Writes one record per row (both student numbers in I4, ':', the problem in I4), then
// " (Numar de probleme dublate: k)" with k the number of rows, 0 included.
void writeDuplicateList(text::Channel& channel, std::span<const DuplicateRow> rows);

// Writes the one empty line that separates the two duplicate lists.
void writeDuplicateListGap(text::Channel& channel);

// Takes the local date and time from `shell` once, stores them in run.names.dateText (YYYY-MM-DD)
// and run.names.timeText (hh:mm:ss), and writes an empty line and the date line (the date from
// column 2, three blanks, the time). When newAllocation is false it then writes an empty line
// and ' [Re-alocare, cu: "name"]', where name is seedFileNameShown(seedFileName): the
// chosen seed file, which seedFileName still holds here.
void writeClosingReportLines(const WritableRunRecords& run, text::Channel& channel,
                             shell::Shell& shell);

// Returns the file name of `path` as the re-allocation note shows it: the characters before
// the first NUL byte, after the last '/' or '\'; its base name (before the last '.') and its
// extension (from that '.', at most 5 characters), each without trailing blanks, joined.
std::string seedFileNameShown(std::string_view path);

}  // namespace alocare::output
