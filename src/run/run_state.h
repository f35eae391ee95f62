// The run state: everything one run establishes and hands from step to step, from the roster
// and the answers to the drawn numbers and the file names. It lives for the whole process and
// owns every text and array of the run. Texts are fixed texts of their stated lengths;
// integers are 32-bit. Arrays are indexed from 0 here; student and problem numbers shown to
// the user count from 1 and from firstProblem.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "allocation/generator.h"
#include "roster/student_name.h"
#include "shell/shell.h"
#include "text/fixed_text.h"

namespace alocare::run {

using text::FixedText;

// The bytes that 80 columns of UTF-8 may take.
inline constexpr std::int32_t kHeadingBytes = 4 * roster::kLineColumns;
// The typed group text keeps 10 columns, which may take up to four bytes each in UTF-8.
inline constexpr std::int32_t kGroupTextColumns = 10;
inline constexpr std::int32_t kGroupTextBytes = 4 * kGroupTextColumns;

// The most students any run serves: three passes of at most the 1000 problems of the widest
// range whose text fits rangeText's five characters ("0-999"). A larger group is refused as
// soon as the range is known (allocation::refuseGroupBeyondThreePasses), so no more names are
// ever needed, and a reader of a file that claims more never sizes anything for them.
inline constexpr std::int32_t kMostStudents = 3000;

struct RunState {
  FixedText<80> dialogTitle;
  shell::PathText groupFileName = emptyPath();
  bool hasGroupFile = false;

  // Roster. The group file's line 1 keeps its first 80 columns, which take up to four bytes
  // each in UTF-8 (text/text_encoding.h); its length and the start of its digits count bytes.
  FixedText<kHeadingBytes> groupHeading;
  std::int32_t groupHeadingLength = 0;
  std::int32_t groupDigitsStart = 0;
  FixedText<kGroupTextBytes> groupText;  // blank-padded after its 10 columns
  std::int32_t groupTextLength = 0;
  std::int32_t groupNumber = 0;
  std::int32_t studentCount = 0;
  std::vector<roster::StudentName> studentNames;

  // Task answers and the values made from them.
  std::int32_t examNumber = 0;
  FixedText<1> examDigit;
  std::int32_t setNumber = 0;
  std::int32_t firstProblem = 0;
  std::int32_t lastProblem = 0;
  std::int32_t firstDigits = 0;
  std::int32_t lastDigits = 0;
  FixedText<5> rangeText;
  std::int32_t rangeTextLength = 0;
  std::int32_t problemCount = 0;
  std::int32_t countDigits = 0;
  // problemTaken[p - firstProblem] for the problems firstProblem..lastProblem.
  std::vector<bool> problemTaken;

  FixedText<260> resultFileName;
  // Where the result file was created: the folder that was current then, joined with
  // resultFileName. A later dialog may make another folder current; the seed file goes beside
  // the result file and the read-only mark reaches it through this path. A path has no set
  // length, so it is no fixed text.
  std::string resultFilePath;
  bool newAllocation = true;
  shell::PathText seedFileName = emptyPath();

  // Passes.
  std::int32_t pass1Count = 0;
  std::int32_t pass2Count = 0;
  std::int32_t pass3Count = 0;
  allocation::SeedSet seeds1{};
  allocation::SeedSet seeds2{};
  allocation::SeedSet seeds3{};
  allocation::SeedSet fileSeeds1{};
  allocation::SeedSet fileSeeds2{};
  allocation::SeedSet fileSeeds3{};
  std::vector<std::int32_t> pass1Problems;
  std::vector<std::int32_t> pass2Problems;
  std::vector<std::int32_t> pass3Problems;

  FixedText<10> dateText;
  FixedText<8> timeText;

 private:
  // A path field that holds no characters yet: the chooser then proposes no file name.
  static shell::PathText emptyPath() {
    shell::PathText path;
    path.chars.fill('\0');
    return path;
  }
};

}  // namespace alocare::run
