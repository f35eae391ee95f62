// Faults once seen in whole-program runs under the fault library (tests/faults), kept here as
// unit cases. A disk that is full for the result file showed only when the result file's
// buffer was written at the very end: the seed file had been written by then, and the empty
// result file was left read-only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "output/seed_file.h"
#include "run/run_state.h"
#include "shell/files.h"
#include "support/platform.h"
#include "support/temp_folder.h"
#include "text/error_stop.h"
#include "text/layout.h"
#include "text/record_io.h"

namespace alocare::output {
namespace {

constexpr const char* kResultName = "Probleme Examen Nr_1 (1-5) Grupa 5.rez";

TEST(SeedFileRegression, FullDiskForTheResultFileStopsBeforeTheSeedFile) {
  // /dev/full takes the report's bytes into the buffers and fails with ENOSPC when they are
  // written, as a full disk does. Windows has no such device (Wine, which reaches the Linux
  // one, runs the test); every other platform the tests run on has it and must behave so.
  std::FILE* full = std::fopen("/dev/full", "wb");
  if (full == nullptr && testing::kOnWindows) GTEST_SKIP() << "Windows: no /dev/full";
  ASSERT_NE(full, nullptr) << "/dev/full cannot be opened";
  testing::TempFolder folder;
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder.path);
  folder.write(kResultName, "");  // the result file's name, as its create left it

  text::Channels io;
  run::RunState run;
  run.examDigit.chars[0] = '1';
  text::assign(run.rangeText, "1-5");
  run.rangeTextLength = 3;
  text::storeCString(run.resultFileName.span(), kResultName);
  text::attachFile(io.file1, full, kResultName, /*forWriting=*/true);
  std::string firstWrite;
  try {
    text::write(io.file1, text::layout("(A)"), {" Grupa: 5"});
  } catch (const text::ErrorStop& stop) {
    firstWrite = stop.what();
  }
  if (!firstWrite.empty()) {
    io = text::Channels{};
    std::filesystem::current_path(previous);
    FAIL() << "the first write to /dev/full failed at once, unbuffered: " << firstWrite;
  }
  run.passes[0].count = 3;
  run.passes[0].seeds = {12345, 67890};

  std::string message;
  try {
    writeSeedFileAndClose(run, io);
  } catch (const text::ErrorStop& stop) {
    message = stop.what();
  }
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path)) {
    names.push_back(entry.path().filename().string());
  }
  const bool readOnly = shell::isReadOnly(kResultName);
  io = text::Channels{};
  std::filesystem::current_path(previous);

  EXPECT_EQ(message, "Eroare de iesire: fisierul 'Probleme Examen Nr_1 (1-5) Grupa 5.rez': "
                     "scrierea a esuat: discul este plin.");
  EXPECT_EQ(names, std::vector<std::string>{kResultName});
  EXPECT_FALSE(readOnly);
}

}  // namespace
}  // namespace alocare::output
