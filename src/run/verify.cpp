#include "run/verify.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "allocation/passes.h"
#include "allocation/problem_mapping.h"
#include "output/report.h"
#include "output/result_name.h"
#include "roster/group_texts.h"
#include "shell/open_existing.h"
#include "shell/shell.h"
#include "text/channel.h"
#include "text/digit_count.h"
#include "text/error_stop.h"
#include "text/numbers.h"

namespace alocare::run {

namespace {

constexpr const char* kStudentOption = "--student";
constexpr const char* kUsageHint = " (vezi alocare --help)";
// What the date line must hold, as a verdict says it.
constexpr const char* kDateShape = "o data si o ora reale, ' AAAA-LL-ZZ   hh:mm:ss'";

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
    text::throwInputError({channel.name, 0},
                          "un fisier de rezultate de cel mult " +
                              std::to_string(kLargestResultFile) + " de octeti",
                          "un fisier mai mare");
  }
  if (read == text::WholeFileRead::kFailed) {
    text::throwInputError({channel.name, 0}, "continutul fisierului", "o eroare de citire");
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
  if (range.size() > decltype(RunState::rangeText)::kLength) {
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
    throw text::ErrorStop("Eroare de intrare: " + file + ", linia 2: numarul de studenti din antet (" +
                          std::to_string(report.studentCount) +
                          ") nu corespunde randurilor tabelului (" +
                          std::to_string(report.rowCount) + ").");
  }
}

// The file name of a path: after its last '/' or '\'.
std::string_view baseNameOf(std::string_view path) {
  const std::size_t separator = path.find_last_of("/\\");
  return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

// The run state that the report was rendered from, as far as the file tells it. The
// examination digit and the range come from the file's name when it has the program's shape:
// the name is a second record of them, so a header edited by hand shows as a difference.
RunState runStateOf(const output::ReadReport& report, const std::string& resultFile) {
  RunState run;
  std::string examDigit(1, report.examDigit);
  std::int32_t first = report.firstProblem;
  std::int32_t last = report.lastProblem;
  const auto parts = output::resultNameParts(baseNameOf(resultFile));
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
  run.firstProblem = first;
  run.lastProblem = last;
  run.firstDigits = text::digitCount(first);
  run.lastDigits = text::digitCount(last);
  run.problemCount = static_cast<std::int32_t>(allocation::problemCount({first, last}));
  run.countDigits = text::digitCount(run.problemCount);
  run.problemTaken.assign(static_cast<std::size_t>(run.problemCount), false);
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
  allocation::allocateGroup(run, io, shell);

  // The closing lines begin with an empty line; the date follows it.
  dateLine = static_cast<std::int32_t>(std::count(rendered.begin(), rendered.end(), '\n')) + 2;
  run.newAllocation = !report.isReallocation;
  if (report.isReallocation) text::assign(run.seedFileName, report.noteSeedFileName);
  output::writeClosingReportLines(run, io.file1, shell);
  text::close(io.file1);
  return rendered;
}

// A record for the verdict: its text in quotes, control bytes as '?', and a line end other
// than CR LF named.
std::string shown(std::string_view record) {
  const std::string_view text = output::withoutLineEnd(record);
  std::string result = "'";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    result += byte < 32 || byte == 127 ? '?' : c;
  }
  result += "'";
  const std::string_view end = record.substr(text.size());
  if (end == "\n") result += " (linia se termina in LF, nu in CR LF)";
  if (end == "\r") result += " (linia se termina in CR, nu in CR LF)";
  if (end.empty()) result += " (fara sfarsit de linie)";
  return result;
}

std::string counted(std::int32_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::int32_t passCount(const RunState& run) {
  return 1 + (run.pass2Count > 0 ? 1 : 0) + (run.pass3Count > 0 ? 1 : 0);
}

// A float with 9 significant digits, the precision that identifies a single-precision value.
std::string nineDigits(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

// A student's number: digits alone (no sign), from 1 on, within 32 bits.
bool parseStudent(std::string_view digits, std::int32_t& student) {
  if (digits.empty() || !text::isDigit(digits[0])) return false;
  const text::ParsedInteger parsed = text::parseInteger(digits);
  if (parsed.error != text::NumberError::kNone || parsed.value < 1) return false;
  student = parsed.value;
  return true;
}

}  // namespace

std::string seedFilePathFor(const std::string& resultFile) {
  const std::string_view name = baseNameOf(resultFile);
  const auto parts = output::resultNameParts(name);
  if (!parts) {
    throw text::ErrorStop("Eroare: numele fisierului '" + resultFile +
                          "' nu are forma 'Probleme Examen Nr_<n> (<prima>-<ultima>) <grupa>.rez'"
                          "; dati fisierul seed ca al doilea argument.");
  }
  const std::string folder = resultFile.substr(0, resultFile.size() - name.size());
  return folder + output::seedFileNameOf(name);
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

std::vector<LineDifference> differingLines(std::string_view expected, std::string_view found,
                                           std::int32_t dateLine) {
  const std::vector<std::string> expectedLines = output::splitRecords(expected);
  const std::vector<std::string> foundLines = output::splitRecords(found);
  std::vector<LineDifference> differences;
  const std::size_t lineCount = std::max(expectedLines.size(), foundLines.size());
  for (std::size_t i = 0; i < lineCount; ++i) {
    const auto line = static_cast<std::int32_t>(i + 1);
    LineDifference difference;
    difference.line = line;
    difference.expectedMissing = i >= expectedLines.size();
    difference.foundMissing = i >= foundLines.size();
    if (!difference.expectedMissing) difference.expected = expectedLines[i];
    if (!difference.foundMissing) difference.found = foundLines[i];
    const bool bothPresent = !difference.expectedMissing && !difference.foundMissing;
    if (bothPresent && line == dateLine) {
      const std::string_view foundText = output::withoutLineEnd(difference.found);
      const std::string_view expectedText = output::withoutLineEnd(difference.expected);
      const bool sameEnd = difference.found.substr(foundText.size()) ==
                           difference.expected.substr(expectedText.size());
      if (sameEnd && output::isDateLine(foundText)) continue;
      difference.expectedShape = kDateShape;
    } else if (bothPresent && difference.expected == difference.found) {
      continue;
    }
    differences.push_back(std::move(difference));
  }
  return differences;
}

std::string verdictText(const Verification& verification, std::size_t shownLines) {
  const std::string files = text::fileDisplayName(verification.resultFile) +
                            " si semintele din '" + verification.seedFile + "'";
  if (verification.differences.empty()) {
    std::string line = "Corect: " + files + " dau acelasi raport, octet cu octet (data aparte): " +
                       counted(verification.run.studentCount, "rand", "randuri") + ", " +
                       counted(passCount(verification.run), "trecere", "treceri");
    if (verification.report.isReallocation) {
      line += "; re-alocare, cu '" + verification.report.noteSeedFileName + "'";
    }
    return line + ".\n";
  }
  const auto count = static_cast<std::int32_t>(verification.differences.size());
  std::string text = "Diferit: " + files + " nu dau acelasi raport: " +
                     counted(count, "linie diferita", "linii diferite") + ".\n";
  const std::size_t shownCount = std::min(shownLines, verification.differences.size());
  for (std::size_t i = 0; i < shownCount; ++i) {
    const LineDifference& difference = verification.differences[i];
    text += "  linia " + std::to_string(difference.line) + ": se astepta " +
            (difference.expectedMissing        ? "sfarsitul fisierului"
             : !difference.expectedShape.empty() ? difference.expectedShape
                                                 : shown(difference.expected)) +
            "\n" + std::string(10 + std::to_string(difference.line).size(), ' ') +
            "s-a gasit  " +
            (difference.foundMissing ? "sfarsitul fisierului" : shown(difference.found)) + "\n";
  }
  if (verification.differences.size() > shownCount) {
    text += "  ... si inca " +
            counted(static_cast<std::int32_t>(verification.differences.size() - shownCount),
                    "linie diferita", "linii diferite") +
            ".\n";
  }
  return text;
}

StudentTrace traceStudent(const RunState& run, std::int32_t student) {
  StudentTrace trace;
  trace.student = student;
  const std::int32_t pass2First = run.pass1Count + 1;
  const std::int32_t pass3First = run.pass1Count + run.pass2Count + 1;
  const std::vector<std::int32_t>* problems = &run.pass1Problems;
  trace.pass = 1;
  trace.passFirst = 1;
  trace.seeds = run.seeds1;
  if (run.pass3Count > 0 && student >= pass3First) {
    trace.pass = 3;
    trace.passFirst = pass3First;
    trace.seeds = run.seeds3;
    problems = &run.pass3Problems;
  } else if (run.pass2Count > 0 && student >= pass2First) {
    trace.pass = 2;
    trace.passFirst = pass2First;
    trace.seeds = run.seeds2;
    problems = &run.pass2Problems;
  }
  const auto passSize = static_cast<std::int32_t>(problems->size());
  trace.passLast = trace.passFirst + passSize - 1;
  const std::int32_t position = student - trace.passFirst;
  const allocation::ProblemRange range{run.firstProblem, run.lastProblem};

  // The draw of drawProblems, from the kept pair: every real of the pass, then the removal.
  allocation::setSeeds(trace.seeds);
  std::vector<float> reals(static_cast<std::size_t>(passSize));
  std::vector<std::int32_t> numbers(reals.size());
  for (std::size_t i = 0; i < reals.size(); ++i) {
    reals[i] = allocation::drawUniform();
    numbers[i] = allocation::mapToProblem(reals[i], passSize, range);
  }
  trace.real = reals[static_cast<std::size_t>(position)];
  trace.number = numbers[static_cast<std::size_t>(position)];
  std::vector<allocation::Redraw> redraws;
  allocation::removeRepeats(range, numbers, redraws);
  for (const allocation::Redraw& redraw : redraws) {
    if (redraw.position == position) trace.redraws.push_back(redraw);
  }
  trace.finalNumber = numbers[static_cast<std::size_t>(position)];
  if (trace.finalNumber != (*problems)[static_cast<std::size_t>(position)]) {
    throw text::ErrorStop("Eroare interna: trecerea refacuta nu da problema din raport.");
  }
  return trace;
}

std::string traceText(const StudentTrace& trace) {
  std::string text = "Studentul " + std::to_string(trace.student) + ": trecerea " +
                     std::to_string(trace.pass) + " (studentii " +
                     std::to_string(trace.passFirst) + "-" + std::to_string(trace.passLast) +
                     "), pozitia " + std::to_string(trace.student - trace.passFirst + 1) + ".\n";
  text += "Trecerea a pornit de la perechea de seminte " + std::to_string(trace.seeds[0]) + " " +
          std::to_string(trace.seeds[1]) + ".\n";
  text += "Numarul real tras: " + nineDigits(trace.real) + ", adica problema " +
          std::to_string(trace.number) + ".\n";
  for (const allocation::Redraw& redraw : trace.redraws) {
    text += "Problema se repeta, tras din nou: " + nineDigits(redraw.real) +
            ", adica problema " + std::to_string(redraw.number) + ".\n";
  }
  text += "Problema finala: " + std::to_string(trace.finalNumber) + ".\n";
  return text;
}

int runVerifyCommand(std::span<char* const> args, std::FILE* out, std::FILE* err) {
  std::vector<std::string> files;
  std::int32_t student = 0;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (std::strcmp(args[i], kStudentOption) == 0) {
      if (i + 1 >= args.size() || student != 0 || !parseStudent(args[i + 1], student)) {
        shell::writeText(err, std::string("alocare: --student cere un numar de student de la 1 in sus") +
                                  kUsageHint + "\n");
        return text::kUsageStatus;
      }
      ++i;
    } else if (files.size() < 2 && std::strncmp(args[i], "--", 2) != 0) {
      files.emplace_back(args[i]);
    } else {
      shell::writeText(err, std::string("alocare: argument necunoscut '") + args[i] + "'" +
                                kUsageHint + "\n");
      return text::kUsageStatus;
    }
  }
  if (files.empty()) {
    shell::writeText(err, std::string("alocare: --verify cere fisierul de rezultate") + kUsageHint +
                              "\n");
    return text::kUsageStatus;
  }
  const Verification verification =
      verifyResultFile(files[0], files.size() == 2 ? files[1] : std::string());
  if (student > verification.run.studentCount) {
    shell::writeText(err, "alocare: studentul " + std::to_string(student) + " nu exista: " +
                              text::fileDisplayName(files[0]) + " are " +
                              std::to_string(verification.run.studentCount) + " studenti" +
                              kUsageHint + "\n");
    return text::kUsageStatus;
  }
  constexpr std::size_t kShownDifferences = 5;
  shell::writeText(out, verdictText(verification, kShownDifferences));
  if (student > 0) shell::writeText(out, traceText(traceStudent(verification.run, student)));
  return verification.differences.empty() ? kVerifyMatchStatus : kVerifyMismatchStatus;
}

}  // namespace alocare::run
