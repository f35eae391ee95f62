// The roster record: the group a run serves, as the group file or the manual entry gives it
// (the group line's texts, the group number, the student names and their count). The roster
// readers fill it; the report, the file names and the replay of --verify read it. Texts are
// fixed texts of their stated lengths; integers are 32-bit; names are indexed from 0.
#pragma once

#include <cstdint>
#include <vector>

#include "roster/student_name.h"
#include "shell/shell.h"
#include "text/fixed_text.h"

namespace alocare::roster {

// The bytes that 80 columns of UTF-8 may take.
inline constexpr std::int32_t kHeadingBytes = 4 * kLineColumns;
// The typed group text keeps 10 columns, which may take up to four bytes each in UTF-8.
inline constexpr std::int32_t kGroupTextColumns = 10;
inline constexpr std::int32_t kGroupTextBytes = 4 * kGroupTextColumns;

// The most students any run serves: three passes of at most the 1000 problems of the widest
// range whose text fits rangeText's five characters ("0-999"). A larger group is refused as
// soon as the range is known (allocation::refuseGroupBeyondThreePasses), so no more names are
// ever needed, and a reader of a file that claims more never sizes anything for them.
inline constexpr std::int32_t kMostStudents = 3000;

struct Roster {
  shell::PathText groupFileName = shell::emptyPath();
  bool hasGroupFile = false;

  // The group file's line 1 keeps its first 80 columns, which take up to four bytes each in
  // UTF-8 (text/text_encoding.h); its length and the start of its digits count bytes.
  text::FixedText<kHeadingBytes> groupHeading;
  std::int32_t groupHeadingLength = 0;
  std::int32_t groupDigitsStart = 0;
  text::FixedText<kGroupTextBytes> groupText;  // blank-padded after its 10 columns
  std::int32_t groupTextLength = 0;
  std::int32_t groupNumber = 0;
  std::int32_t studentCount = 0;
  std::vector<StudentName> studentNames;
};

}  // namespace alocare::roster
