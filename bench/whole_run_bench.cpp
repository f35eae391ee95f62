// The whole largest run in-process: 3000 students, the range 0 to 999, three full passes and
// a re-allocation from a seed file of three groups, from the group file to the key wait. The
// shell is scripted (it picks the group and seed files, never sleeps), the console answers
// come from a file and its output goes to another; the result and seed files are written to a
// scratch folder made the current directory, and removed again after each run.
// Arg 1: from a group file of named students; arg 0: the group typed at the console.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "run/run_sequence.h"
#include "run/run_state.h"
#include "support/scripted_shell.h"
#include "support/temp_folder.h"
#include "text/channel.h"

namespace alocare {
namespace {

constexpr std::int32_t kStudents = 3000;
constexpr const char* kSeedFile =
    " seed_1:\r\n       12345       67890\r\n seed_2:\r\n       13579       24680\r\n"
    " seed_3:\r\n           1           1\r\n";

std::string groupFile() {
  std::string bytes = "Grupa 3112 anul II\r\n";
  for (std::int32_t student = 1; student <= kStudents; ++student) {
    bytes += std::to_string(student) + ". Student Numarul " + std::to_string(student) +
             " Prenume" + std::string(static_cast<std::size_t>(student % 12), ' ') + "\r\n";
  }
  return bytes;
}

// Removes the files a run wrote into the current directory (the result file is read-only).
void removeRunFiles() {
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    if (!entry.is_regular_file()) continue;
    std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    std::filesystem::remove(entry.path());
  }
}

void BM_LargestRun(benchmark::State& state) {
  const bool fromGroupFile = state.range(0) != 0;
  testing::TempFolder folder;
  folder.write("Dat/grupa.txt", groupFile());
  folder.write("Dat/seeds.dat", kSeedFile);
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder.path);

  // Examination 1, set 1, range 0-999, re-allocation; typed: the group 3112 of 3000 first.
  const std::string answers =
      std::string(fromGroupFile ? "" : "3112\n3000\n") + "1\n1\n0 999\nR\n";
  std::FILE* input = std::tmpfile();
  std::FILE* screen = std::tmpfile();
  std::fwrite(answers.data(), 1, answers.size(), input);

  for (auto _ : state) {
    std::rewind(input);
    std::rewind(screen);
    text::Channels io;
    io.console = text::makeConsole(input, screen, false);
    testing::ScriptedShell shell;
    shell.chosenPaths = {fromGroupFile ? folder.file("Dat/grupa.txt") : "",
                         folder.file("Dat/seeds.dat")};
    run::RunState run;
    const int status = run::runAllocation(run, io, shell);
    io = text::Channels{};
    state.PauseTiming();
    removeRunFiles();
    state.ResumeTiming();
    if (status != 0 || run.passes[2].count != kStudents / 3) {
      state.SkipWithError("the run did not allocate three full passes");
      break;
    }
  }
  state.counters["students"] = kStudents;

  std::fclose(input);
  std::fclose(screen);
  std::filesystem::current_path(previous);
}

BENCHMARK(BM_LargestRun)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace alocare
