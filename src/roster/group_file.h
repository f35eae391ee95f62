// Reading the group file: line 1 names the group and holds its number; every later line whose
// column 1 is a digit is a student, named by the text from its first letter (student_name.h).
// Lines count up to column 80 (characters of a UTF-8 line). The file may be in any encoding
// that group_lines.h reads. It is read twice, once to count the students and once to copy
// their names, so that the roster is sized before it is filled.
#pragma once

#include "roster/roster.h"
#include "text/channel.h"

namespace alocare::roster {

// Reads the group file open on `io.file1` and closes it.
// Fills `group`: hasGroupFile (true), groupHeading (line 1, 80 columns, in the bytes of the
// file, or in UTF-8 for a UTF-16 file), groupHeadingLength,
// groupDigitsStart (column of the first digit), groupNumber (the first digit run of line 1),
// studentCount, studentNames (one per student line, in file order, the first
// kMostStudents of them at most: a larger group is refused before names are used),
// groupTextLength (0).
// Writes on `io.console` " Grupa: " and the group designation, then " Numar studenti:" and
// studentCount in I4, then an empty line. The end of the file or a read error after line 1
// simply ends a pass. Throws ErrorStop (an input error at the group file's line 1, before
// anything is written) when the file is empty, when line 1 holds a NUL byte (a binary file, or
// UTF-16 without a byte-order mark), when it holds no digit in its first 80 columns, or when
// its digit run exceeds 2147483647; and, from a UTF-16 file, on half a character
// (nextGroupLine), also before anything is written.
// REQUIRES: io.file1 holds the group file, open for reading and not yet read.
void readGroupFile(Roster& group, text::Channels& io);

}  // namespace alocare::roster
