// Faults once seen in whole-program runs under the fault library (tests/faults), kept here as
// unit cases. A disk that is full for the result file showed only when the result file's
// buffer was written at the very end: the seed file had been written by then, and the empty
// result file was left read-only.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "output/seed_file.h"
#include "shell/files.h"
#include "support/closing_run.h"
#include "text/error_stop.h"

namespace alocare::output {
namespace {

constexpr const char* kResultName = testing::ClosingRun::kResultName;

TEST(SeedFileRegression, FullDiskForTheResultFileStopsBeforeTheSeedFile) {
  // /dev/full takes the report's bytes into the stream's buffer and fails with ENOSPC when the
  // buffer is written, as a full disk does.
  std::FILE* full = std::fopen("/dev/full", "wb");
  if (full == nullptr) GTEST_SKIP() << "no /dev/full on this platform";
  testing::ClosingRun c(full);

  std::string message;
  try {
    writeSeedFileAndClose(c.run, c.io);
  } catch (const text::ErrorStop& stop) {
    message = stop.what();
  }

  EXPECT_EQ(message, "Eroare de iesire: fisierul 'Probleme Examen Nr_1 (1-5) Grupa 5.rez': "
                     "scrierea a esuat: discul este plin.");
  EXPECT_EQ(c.files(), std::vector<std::string>{kResultName});
  EXPECT_FALSE(shell::isReadOnly(kResultName));
}

}  // namespace
}  // namespace alocare::output
