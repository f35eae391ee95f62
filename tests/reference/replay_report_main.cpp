// alocare_replay_report: a re-allocation of a typed group (no names) in-process, for ranges
// anywhere in the 32-bit range, which the program's dialogue and --verify refuse (their range
// text holds five characters). It sets up the run as a re-allocation does, writes the header
// and table heading, runs the program's own allocation passes, which read the seed groups from
// SEEDFILE, and the closing lines, all into memory, and writes to OUTFILE the report as the
// result file would hold it (CR LF line ends); then, for each STUDENT, the explanation of the
// student's draw as `--verify --student` gives it (LF line ends). OUTFILE is written in binary
// mode, so that a Windows build adds no CR to either. The reference test (check.py random)
// compares both with the independent reference. A test program only: nothing installs it.
//
//   alocare_replay_report FIRST LAST STUDENTS GROUP EXAM SET SEEDFILE OUTFILE [STUDENT...]
//
// Exit status 0; 1 with the message on an error stop; 2 for a wrong command line.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "shell/open_existing.h"
#include "allocation/passes.h"
#include "allocation/problem_mapping.h"
#include "output/report.h"
#include "roster/group_texts.h"
#include "run/allocate_group.h"
#include "run/run_state.h"
#include "run/student_trace.h"
#include "shell/files.h"
#include "support/scripted_shell.h"
#include "text/channel.h"
#include "text/digit_count.h"
#include "text/error_stop.h"

namespace {

bool parseInteger(const char* text, std::int32_t& value) {
  char* end = nullptr;
  const long long parsed = std::strtoll(text, &end, 10);
  if (end == text || *end != '\0' || parsed < INT32_MIN || parsed > INT32_MAX) return false;
  value = static_cast<std::int32_t>(parsed);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::int32_t first = 0;
  std::int32_t last = 0;
  std::int32_t students = 0;
  std::int32_t set = 0;
  bool valid = argc >= 9 && parseInteger(argv[1], first) && parseInteger(argv[2], last) &&
               parseInteger(argv[3], students) && parseInteger(argv[6], set) &&
               std::string(argv[5]).size() == 1 && last >= first && students >= 0;
  for (int i = 9; valid && i < argc; ++i) {
    std::int32_t student = 0;
    valid = parseInteger(argv[i], student) && student >= 1 && student <= students;
  }
  if (!valid) {
    std::fputs("usage: alocare_replay_report FIRST LAST STUDENTS GROUP EXAM SET SEEDFILE "
               "OUTFILE [STUDENT...]\n",
               stderr);
    return 2;
  }
  alocare::shell::flushDenormalsToZero();
  try {
    // The run state of a re-allocation of a typed group, as the dialogue leaves it.
    alocare::run::RunState run;
    alocare::text::assign(run.groupText, argv[4]);
    alocare::roster::takeGroupText(run);
    run.studentCount = students;
    alocare::text::assign(run.examDigit, argv[5]);
    run.setNumber = set;
    run.firstProblem = first;
    run.lastProblem = last;
    run.firstDigits = alocare::text::digitCount(first);
    run.lastDigits = alocare::text::digitCount(last);
    run.problemCount = static_cast<std::int32_t>(alocare::allocation::problemCount({first, last}));
    run.countDigits = alocare::text::digitCount(run.problemCount);
    run.problemTaken.assign(static_cast<std::size_t>(run.problemCount), false);
    run.newAllocation = false;
    alocare::text::assign(run.seedFileName, argv[7]);

    std::string report;
    std::string console;
    alocare::testing::ScriptedShell shell;
    alocare::text::Channels io;
    io.console = alocare::text::makeMemoryChannel(console, "consola");
    io.file1 = alocare::text::makeMemoryChannel(report, "raport");
    alocare::shell::openExistingOrStop(io.file2, argv[7]);
    alocare::output::writeReportHeader(run, io.file1);
    alocare::output::writeTableHeading(run, io.file1);
    alocare::run::allocateGroup(run, io, shell);
    alocare::output::writeClosingReportLines(run, io.file1, shell);
    alocare::text::close(io.file1);

    std::string out = report;
    for (int i = 9; i < argc; ++i) {
      out += alocare::run::traceText(alocare::run::traceStudent(run, std::atoi(argv[i])));
    }
    std::FILE* file = std::fopen(argv[8], "wb");
    const bool written = file != nullptr &&
                         std::fwrite(out.data(), 1, out.size(), file) == out.size();
    if (file == nullptr || std::fclose(file) != 0 || !written) {
      std::fprintf(stderr, "alocare_replay_report: %s could not be written\n", argv[8]);
      return 1;
    }
    return 0;
  } catch (const alocare::text::ErrorStop& stop) {
    std::fprintf(stderr, "alocare_replay_report: %s\n", stop.what());
    return alocare::text::kErrorStopStatus;
  }
}
