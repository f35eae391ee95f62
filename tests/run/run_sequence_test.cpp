#include "run/run_sequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "run/verify_replay.h"
#include "shell/files.h"
#include "support/console_fixture.h"
#include "support/scripted_shell.h"
#include "support/temp_folder.h"
#include "text/error_stop.h"

namespace alocare::run {
namespace {

using testing::ConsoleFixture;
using testing::ScriptedShell;
using testing::TempFolder;

// One start of the program in the folder of its case: what the file choosers return (paths in
// that folder; an empty one is a cancelled dialog) and what is typed at the console.
struct Step {
  std::vector<std::string> chosen;
  std::string typed;
};

// Whole runs that real input of teachers makes, each of which lost or misreported an
// allocation already handed out: the runs of a case go into one folder, one after the other.
struct RealInputCase {
  const char* fault;
  std::vector<std::pair<std::string, std::string>> given;  // files there before the first run
  std::vector<Step> steps;
  std::vector<std::string> results;  // every result file the folder then holds
  std::vector<std::pair<std::string, std::string>> resultLines;  // a result file, a line of it
  std::string neverShown;  // what no result file may hold
  bool chooserMovesCurrentFolder = false;
};

// A group file: its group line, then `students` student lines, ended as `lineEnd` says. Every
// seventh name fills the 37 columns, so that long-name rows are there too.
std::string groupFile(const std::string& groupLine, int students,
                      const std::string& lineEnd = "\r\n") {
  std::string bytes = groupLine + lineEnd;
  for (int student = 1; student <= students; ++student) {
    const std::string name = student % 7 == 0 ? "Bartholomew Alexander Constantinescu" +
                                                    std::to_string(student % 10)
                                              : "Student " + std::to_string(student);
    bytes += std::to_string(student) + ". " + name + lineEnd;
  }
  return bytes;
}

std::string resultName(const std::string& examAndRange, const std::string& group) {
  return "Probleme Examen Nr_" + examAndRange + ") " + group + ".rez";
}

std::vector<RealInputCase> realInputCases() {
  const std::string newRun = "1\n2\n1 5\n\n";
  const std::string longLine =
      "Grupa 3112 " + [] {
        std::string letters;
        for (int k = 0; k < 70; ++k) letters += "\xC4\x83";  // ă, two bytes
        return letters;
      }();
  const std::string keptLine = longLine.substr(0, longLine.size() - 2);  // its first 80 letters
  return {
      {"two groups that agree from their G up to their first dot share no seed file",
       {{"Dat/a.txt", groupFile("Gr. 3112 anul II", 3)},
        {"Dat/b.txt", groupFile("Gr. 3113 anul II", 3)},
        {"Dat/c.txt", groupFile("An I Grupa 5", 3)},
        {"Dat/d.txt", groupFile("An II Grupa 5", 3)}},
       {{{"Dat/a.txt"}, newRun}, {{"Dat/b.txt"}, newRun}, {{"Dat/c.txt"}, newRun},
        {{"Dat/d.txt"}, newRun}},
       {resultName("1 (1-5", "Gr. 3112 anul II"), resultName("1 (1-5", "Gr. 3113 anul II"),
        resultName("1 (1-5", "An I Grupa 5"), resultName("1 (1-5", "An II Grupa 5")},
       {},
       ""},
      {"a group file and a seed file with CR line ends",
       {{"Dat/g.txt", groupFile("Grupa 3112 anul II", 3, "\r")},
        {"Dat/s.dat", " seed_1:\r       12345       67890\r"}},
       {{{"Dat/g.txt"}, newRun}, {{"Dat/g.txt", "Dat/s.dat"}, "1\n2\n1 5\nR\n"}},
       {resultName("1 (1-5", "Grupa 3112 anul II"), resultName("1 (1-5", "Grupa 3112 anul II[1]")},
       {{resultName("1 (1-5", "Grupa 3112 anul II"), " Numar de Studenti:   3"}},
       ""},
      {"problem and set numbers too wide for their columns",
       {{"Dat/g.txt", groupFile("Grupa 150", 150)}, {"Dat/h.txt", groupFile("Grupa 40", 40)}},
       {{{"Dat/g.txt"}, "1\n12\n1 150\n\n"}, {{"Dat/h.txt"}, "1\n-3\n-20 9\n\n"}},
       {resultName("1 (1-150", "Grupa 150"), resultName("1 (-20-9", "Grupa 40")},
       {{resultName("1 (1-150", "Grupa 150"), " Set de Probleme: #12"},
        {resultName("1 (-20-9", "Grupa 40"), " Set de Probleme: #-3"}},
       "*"},
      {"texts of several bytes per letter in the report verify",
       {{"Dat/g.txt", groupFile(longLine, 3)}},
       {{{""}, "1234\xC8\x98tef\xC4\x83ne\xC8\x99ti\n4\n" + newRun}, {{"Dat/g.txt"}, newRun}},
       {resultName("1 (1-5", "Grupa 1234\xC8\x98tef\xC4\x83n"), resultName("1 (1-5", keptLine)},
       {},
       ""},
      {"the counter goes before the extension, whatever brackets and dots the group has",
       {{"Dat/a.txt", groupFile("Grupa [1] 3113", 3)},
        {"Dat/b.txt", groupFile("Grupa 3112 [A]", 3)},
        {"Dat/c.txt", groupFile("Grupa 3112 [9]", 3)},
        {"Dat/d.txt", groupFile("Gr. 3112 anul II", 3)}},
       {{{"Dat/a.txt"}, newRun}, {{"Dat/a.txt"}, newRun}, {{"Dat/b.txt"}, newRun},
        {{"Dat/b.txt"}, newRun}, {{"Dat/c.txt"}, newRun}, {{"Dat/c.txt"}, newRun},
        {{"Dat/d.txt"}, newRun}, {{"Dat/d.txt"}, newRun}},
       {resultName("1 (1-5", "Grupa [1] 3113"), resultName("1 (1-5", "Grupa [1] 3113[1]"),
        resultName("1 (1-5", "Grupa 3112 [A]"), resultName("1 (1-5", "Grupa 3112 [A][1]"),
        resultName("1 (1-5", "Grupa 3112 [9]"), resultName("1 (1-5", "Grupa 3112 [9][1]"),
        resultName("1 (1-5", "Gr. 3112 anul II"), resultName("1 (1-5", "Gr. 3112 anul II[1]")},
       {},
       ""},
      {"a seed file chosen in another folder, with dialogs that make their folder current",
       {{"Dat/g.txt", groupFile("Grupa 3112", 3)},
        {"seeds.dat", " seed_1:\r\n       12345       67890\r\n"}},
       {{{"Dat/g.txt", "seeds.dat"}, "1\n2\n1 5\nR\n"}},
       {"Dat/" + resultName("1 (1-5", "Grupa 3112")},
       {},
       "",
       true},
  };
}

// The files of `folder` (paths inside it, '/' between folders) whose names end in `extension`.
std::set<std::string> filesEndingIn(const TempFolder& folder, const std::string& extension) {
  std::set<std::string> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path)) {
    std::string path = shell::textOf(entry.path().lexically_relative(folder.path));
    std::replace(path.begin(), path.end(), '\\', '/');
    if (entry.is_regular_file() && path.ends_with(extension)) found.insert(path);
  }
  return found;
}

// The path of `name` (the program's text, UTF-8) in `folder`, as the program's text: a name
// with letters beyond ASCII must not pass through the narrow conversions of std::filesystem,
// which follow the ANSI code page on Windows.
std::string pathIn(const TempFolder& folder, const std::string& name) {
  return shell::textOf(folder.path / shell::pathOf(name));
}

// The bytes of the file at `path` (the program's text).
std::string bytesAt(const std::string& path) {
  std::ifstream in(shell::pathOf(path), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Starts the program once in `folder`, as a teacher would; the clock differs at every start.
void runOnce(const TempFolder& folder, const Step& step, std::int64_t seconds,
             bool chooserMovesCurrentFolder) {
  std::filesystem::current_path(folder.path);
  ConsoleFixture console(step.typed, /*echo=*/true);
  text::Channels io;
  io.console = std::move(console.channel);
  ScriptedShell shell;
  shell.seconds = seconds;
  shell.chooserMovesCurrentFolder = chooserMovesCurrentFolder;
  for (const std::string& path : step.chosen) {
    shell.chosenPaths.push_back(path.empty() ? path : pathIn(folder, path));
  }
  RunState run;
  try {
    EXPECT_EQ(runAllocation(run, io, shell), 0);
  } catch (const text::ErrorStop& stop) {
    ADD_FAILURE() << "error stop: " << stop.what();
  }
}

TEST(RunSequence, EveryResultOfRealInputVerifiesAndKeepsItsOwnSeedFile) {
  const std::filesystem::path start = std::filesystem::current_path();
  for (const RealInputCase& c : realInputCases()) {
    SCOPED_TRACE(c.fault);
    TempFolder folder;
    for (const auto& [path, bytes] : c.given) folder.write(path, bytes);
    std::int64_t seconds = 1357481107;
    for (const Step& step : c.steps) {
      runOnce(folder, step, seconds += 1000, c.chooserMovesCurrentFolder);
    }
    std::filesystem::current_path(start);

    EXPECT_EQ(filesEndingIn(folder, ".rez"),
              std::set<std::string>(c.results.begin(), c.results.end()));
    std::set<std::string> seedFiles;
    for (const std::string& result : c.results) {
      const std::string path = pathIn(folder, result);
      if (!shell::fileExists(path)) continue;
      EXPECT_TRUE(shell::isReadOnly(path)) << result;
      const std::string seedFile = seedFilePathFor(path);
      seedFiles.insert(seedFile);
      EXPECT_TRUE(shell::fileExists(seedFile)) << seedFile;
      try {
        EXPECT_TRUE(verifyResultFile(path, seedFile).differences.empty()) << result;
      } catch (const text::ErrorStop& stop) {
        ADD_FAILURE() << result << ": " << stop.what();
      }
      if (!c.neverShown.empty()) {
        EXPECT_EQ(bytesAt(path).find(c.neverShown), std::string::npos) << result;
      }
    }
    EXPECT_EQ(seedFiles.size(), c.results.size()) << "result files that share a seed file";
    for (const auto& [result, line] : c.resultLines) {
      EXPECT_NE(bytesAt(pathIn(folder, result)).find("\r\n" + line + "\r\n"), std::string::npos)
          << result << ": " << line;
    }
  }
}

}  // namespace
}  // namespace alocare::run
