#include "run/verify_replay.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <utility>

#include "allocation/problem_mapping.h"
#include "output/file_names.h"
#include "output/report.h"
#include "roster/group_texts.h"
#include "run/allocate_group.h"
#include "shell/open_existing.h"
#include "shell/shell.h"
#include "text/channel.h"
#include "text/digit_count.h"
#include "text/error_stop.h"

namespace alocare::run {

namespace {

// The stand-in shell of the replay. A re-allocation asks the shell for nothing but the date of
// the closing lines, and the date line is not compared; a fixed date keeps the replay from
// depending on the clock.
class ReplayShell : public shell::Shell {
 public:
  std::int32_t chooseFile(const text::FixedText<80>&, shell::PathText&) override { return 0; }
  void showMessage(std::string_view, std::string_view) override {}
  void waitForKey() override {}
  void sleepMilliseconds(std::int32_t) override {}
  std::int64_t calendarSeconds() override { return 0; }
  std::int64_t millisecondsSinceStart() override { return 0; }
  shell::LocalDateTime localDateTime() override { return {2000, 1, 1, 0, 0, 0}; }
};

// No result file is larger: 3000 rows of 37 letters of up to four bytes, the header, the
// unallocated list and the duplicate lists take well under a megabyte.
constexpr std::size_t kLargestResultFile = 4 << 20;

// The whole of a result file; one larger than any result file is refused before it is held.
std::string readWholeFile(const std::string& fileName) {
  text::Channel channel;
  shell::openExistingOrStop(channel, fileName);
  std::string bytes;
  const text::WholeFileRead read = text::readWholeFile(channel, bytes, kLargestResultFile);
  if (read == text::WholeFileRead::kTooLarge) {
    text::throwInputError({channel.name(), 0},
                          "un fisier de rezultate de cel mult " +
                              std::to_string(kLargestResultFile) + " de octeti",
                          "un fisier mai mare");
  }
  if (read == text::WholeFileRead::kFailed) {
    text::throwInputError({channel.name(), 0}, "continutul fisierului", "o eroare de citire");
  }
  return bytes;
}

// The counts of the file that the replay is sized by, checked against what any run can have
// and what the file holds, before anything is sized: a range whose text fits the five
// characters of rangeText (so 1000 problems at most); at most three times as many students as
// the range has problems (3000 at most); as many rows as the header says students.
void checkCounts(const output::ReadReport& report, const std::string& resultFile,
                 bool rangeFromName, std::int32_t first, std::int32_t last) {
  const std::string file = text::fileDisplayName(resultFile);
  constexpr std::int32_t kRangeLine = 7;
  constexpr std::int32_t kCountLine = 2;
  const std::string range = std::to_string(first) + "-" + std::to_string(last);
  if (range.size() > static_cast<std::size_t>(allocation::kLongestRangeText)) {
    text::throwInputError({file, rangeFromName ? 0 : kRangeLine},
                          "un domeniu de cel mult 5 caractere (ca 0-999)", text::quoted(range));
  }
  const std::int64_t problems = allocation::problemCount({first, last});
  const std::int64_t most = std::min<std::int64_t>(3 * problems, kMostStudents);
  if (report.studentCount > most) {
    text::throwInputError({file, kCountLine},
                          "cel mult " + std::to_string(most) + " studenti (de trei ori cele " +
                              std::to_string(problems) + " probleme ale domeniului " + range + ")",
                          std::to_string(report.studentCount));
  }
  if (report.studentCount != report.rowCount) {
    text::throwInputError({file, kCountLine}, "numarul de studenti din antet (" +
                                                  std::to_string(report.studentCount) +
                                                  ") nu corespunde randurilor tabelului (" +
                                                  std::to_string(report.rowCount) + ")");
  }
}

// The run state that the report was rendered from, as far as the file tells it. The
// examination digit and the range come from the file's name when it has the program's shape:
// the name is a second record of them, so a header edited by hand shows as a difference.
RunState runStateOf(const output::ReadReport& report, const std::string& resultFile) {
  RunState run;
  std::string examDigit(1, report.examDigit);
  std::int32_t first = report.firstProblem;
  std::int32_t last = report.lastProblem;
  const auto parts = output::resultNameParts(output::baseNameOf(resultFile));
  if (parts) {
    examDigit = parts->examDigit;
    const auto range = output::rangeOf(parts->rangeText);
    first = range->first;
    last = range->second;
  }
  if (last < first) {
    text::throwInputError({text::fileDisplayName(resultFile), 7}, "un domeniu crescator",
                          std::to_string(first) + "-" + std::to_string(last));
  }
  checkCounts(report, resultFile, parts.has_value(), first, last);

  // The group designation, made as the run made it: after a group file from a group line
  // (the designation is one, from its first digit on), after a manual entry from the typed
  // text, each cut to its columns by the run's own step.
  run.hasGroupFile = report.hasNames;
  if (run.hasGroupFile) {
    roster::takeGroupHeading(run, report.groupDesignation);
  } else {
    text::assign(run.groupText, report.groupDesignation);
    roster::takeGroupText(run);
  }
  run.studentCount = report.studentCount;
  if (run.hasGroupFile) {
    run.studentNames.resize(static_cast<std::size_t>(run.studentCount));
    const std::size_t named = std::min(run.studentNames.size(), report.names.size());
    for (std::size_t i = 0; i < named; ++i) {
      run.studentNames[i] = output::studentNameFromRow(report.names[i]);
    }
  }
  text::assign(run.examDigit, examDigit);
  run.setNumber = report.setNumber;
  allocation::setRangeText(run, first, last);
  allocation::setProblemCount(run);
  // The passes read their seed groups as a re-allocation does; the note is decided at the end.
  run.newAllocation = false;
  return run;
}

// Renders the whole report of `run` as the run writes it: the header and table heading, the
// passes replayed from the seed groups on `seedChannel`, the closing lines. Stores the line of
// the date in `dateLine`.
std::string renderReport(RunState& run, const output::ReadReport& report,
                         const std::string& resultFile, text::Channel seedChannel,
                         std::int32_t& dateLine) {
  std::string rendered;
  std::string console;
  ReplayShell shell;
  text::Channels io;
  io.console = text::makeMemoryChannel(console, "consola");
  io.file1 = text::makeMemoryChannel(rendered, text::fileDisplayName(resultFile));
  io.file2 = std::move(seedChannel);

  output::writeReportHeader(run, io.file1);
  output::writeTableHeading(run, io.file1);
  allocateGroup(run, io, shell);

  // The closing lines begin with an empty line; the date follows it.
  dateLine = static_cast<std::int32_t>(std::count(rendered.begin(), rendered.end(), '\n')) + 2;
  run.newAllocation = !report.isReallocation;
  if (report.isReallocation) text::assign(run.seedFileName, report.noteSeedFileName);
  output::writeClosingReportLines(run, io.file1, shell);
  text::close(io.file1);
  return rendered;
}

}  // namespace

std::string seedFilePathFor(const std::string& resultFile) {
  if (!output::resultNameParts(output::baseNameOf(resultFile))) {
    text::throwRefusal("Eroare",
                       "numele fisierului '" + resultFile +
                           "' nu are forma 'Probleme Examen Nr_<n> (<prima>-<ultima>) <grupa>.rez'"
                           "; dati fisierul seed ca al doilea argument");
  }
  return output::seedFilePathBeside(resultFile);
}

Verification verifyResultFile(const std::string& resultFile, const std::string& seedFile) {
  Verification verification;
  verification.resultFile = resultFile;
  // The result file is read first: a file that is not there is said to be missing, whatever
  // its name.
  const std::string found = readWholeFile(resultFile);
  verification.seedFile = seedFile.empty() ? seedFilePathFor(resultFile) : seedFile;
  verification.report = output::readResultReport(found, resultFile);
  verification.run = runStateOf(verification.report, resultFile);

  text::Channel seedChannel;
  shell::openExistingOrStop(seedChannel, verification.seedFile);
  verification.renderedReport = renderReport(verification.run, verification.report, resultFile,
                                             std::move(seedChannel), verification.dateLine);
  verification.differences =
      differingLines(verification.renderedReport, found, verification.dateLine);
  return verification;
}

}  // namespace alocare::run
