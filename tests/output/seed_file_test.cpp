#include "output/seed_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <system_error>
#include <vector>

#include "output/result_file_reader.h"
#include "output/file_names.h"
#include "output/result_name.h"
#include "run/run_state.h"
#include "shell/files.h"
#include "shell/open_existing.h"
#include "support/file_records.h"
#include "support/platform.h"
#include "support/temp_folder.h"
#include "text/error_stop.h"
#include "text/fixed_text.h"
#include "text/layout.h"
#include "text/record_io.h"

namespace alocare::output {
namespace {

using testing::TempFolder;
using testing::records;

constexpr const char* kResultName = "Probleme Examen Nr_1 (1-5) Grupa 5.rez";
constexpr const char* kSeedName = "Seed_1 (1-5) Grupa 5.dat";

// The seed file is created in the current folder: each test runs in a folder of its own and
// goes back where it was afterwards.
class CurrentFolder {
 public:
  explicit CurrentFolder(const std::filesystem::path& folder)
      : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~CurrentFolder() { std::filesystem::current_path(previous_); }
  CurrentFolder(const CurrentFolder&) = delete;
  CurrentFolder& operator=(const CurrentFolder&) = delete;

 private:
  std::filesystem::path previous_;
};

// A run at its last step: the result file created in the current folder and open on
// channel 1 with one record in it, one pass of three students drawn from (12345, 67890).
struct ClosingRun {
  TempFolder folder;
  CurrentFolder here{folder.path};
  text::Channels io;
  run::RunState run;

  ClosingRun() {
    run.examDigit.chars[0] = '1';
    text::assign(run.rangeText, "1-5");
    run.rangeTextLength = 3;
    text::storeCString(run.resultFileName.span(), kResultName);
    text::attachFile(io.file1, std::fopen(kResultName, "wb"), kResultName, true);
    text::write(io.file1, text::layout("(A)"), {" Grupa: 5"});
    run.passes[0].count = 3;
    run.passes[0].seeds = {12345, 67890};
    run.passes[1].seeds = {2, 2};  // set, but passes 2 and 3 did not run: no group for them
    run.passes[2].seeds = {3, 3};
  }

  // The names in the folder, sorted.
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST(SeedFile, NameFromTheResultFileName) {
  struct Case {
    std::string resultName;
    bool padded;  // a counter name holds no NUL byte, only blanks after ".rez"
    std::string seedName;
  };
  const Case cases[] = {
      {"Probleme Examen Nr_1 (1-30) Grupa 5.rez", false, "Seed_1 (1-30) Grupa 5.dat"},
      // The counter is part of the name.
      {"Probleme Examen Nr_2 (7-40) Grupa 5[1].rez", true, "Seed_2 (7-40) Grupa 5[1].dat"},
      {"Probleme Examen Nr_1 (1-30) Grupa 3112 anul II.rez", false,
       "Seed_1 (1-30) Grupa 3112 anul II.dat"},
      {"Probleme Examen Nr_3 (1-100) 3112[2].rez", true, "Seed_3 (1-100) 3112[2].dat"},
      // The whole group text, whatever stands before its G and whatever dots it holds: two
      // groups never share a seed file.
      {"Probleme Examen Nr_1 (1-30) Grupa 31.2.rez", false, "Seed_1 (1-30) Grupa 31.2.dat"},
      {"Probleme Examen Nr_1 (1-30) 31.2 Grupa.rez", false, "Seed_1 (1-30) 31.2 Grupa.dat"},
      {"Probleme Examen Nr_1 (1-30) Gr. 3112 anul II[1].rez", true,
       "Seed_1 (1-30) Gr. 3112 anul II[1].dat"},
      {"Probleme Examen Nr_1 (1-30) An II Grupa 5.rez", false, "Seed_1 (1-30) An II Grupa 5.dat"},
      {"Probleme Examen Nr_1 (1-30)   Grupa 7.rez", false, "Seed_1 (1-30)   Grupa 7.dat"},
      // A UTF-8 name (any group text is UTF-8 in the result file name) keeps its letters.
      {"Probleme Examen Nr_2 (1-5) Grupa 3112 \xC8\x98tiin\xC8\x9B" "e[1].rez", false,
       "Seed_2 (1-5) Grupa 3112 \xC8\x98tiin\xC8\x9B" "e[1].dat"},
  };
  for (const Case& c : cases) {
    run::RunState run;
    if (c.padded) {
      text::assign(run.resultFileName, c.resultName);
    } else {
      text::storeCString(run.resultFileName.span(), c.resultName);
    }
    EXPECT_EQ(seedFileNameFor(run), c.seedName) << c.resultName;
    // The check of a result file finds the same seed file from the name alone.
    EXPECT_EQ(seedFileNameOf(c.resultName), c.seedName);
  }
}

TEST(SeedFile, TheSeedFileGoesBesideTheResultFile) {
  run::RunState run;
  text::storeCString(run.resultFileName.span(), "Probleme Examen Nr_1 (1-5) Grupa 5.rez");
  EXPECT_EQ(seedFilePathOf(run), "Seed_1 (1-5) Grupa 5.dat");
  run.resultFilePath = "C:\\Dat\\Probleme Examen Nr_1 (1-5) Grupa 5.rez";
  EXPECT_EQ(seedFilePathOf(run), "C:\\Dat\\Seed_1 (1-5) Grupa 5.dat");
  EXPECT_EQ(resultFilePathOf(run), run.resultFilePath);
}

TEST(SeedFile, OnePassWritesOneGroupAndClosesBothFiles) {
  ClosingRun c;
  writeSeedFileAndClose(c.run, c.io);

  const std::string seeds = c.folder.read(kSeedName);
  EXPECT_EQ(seeds, records({" seed_1:", "       12345       67890"}));
  EXPECT_EQ(seeds.size(), 36u);
  EXPECT_EQ(c.folder.read(kResultName), records({" Grupa: 5"}));
  EXPECT_TRUE(shell::isReadOnly(kResultName));
  EXPECT_FALSE(shell::isReadOnly(kSeedName));
  // No temporary file is left behind.
  EXPECT_EQ(c.files(), (std::vector<std::string>{kResultName, kSeedName}));
  EXPECT_FALSE(text::isOpen(c.io.file1));
  EXPECT_FALSE(text::isOpen(c.io.file2));
  EXPECT_EQ(text::fileNameOf(c.run.seedFileName.view()), kSeedName);
}

TEST(SeedFile, OneGroupPerPassThatRan) {
  struct Case {
    std::int32_t pass2Count;
    std::int32_t pass3Count;
    std::string expected;
  };
  const Case cases[] = {
      {1, 0,
       records({" seed_1:", "       12345       67890", " seed_2:", "  2147483562           1"})},
      {5, 1,
       records({" seed_1:", "       12345       67890", " seed_2:", "  2147483562           1",
                " seed_3:", "   123456789  1987654321"})},
  };
  for (const Case& c : cases) {
    ClosingRun closing;
    closing.run.passes[0].count = 5;
    closing.run.passes[1].count = c.pass2Count;
    closing.run.passes[2].count = c.pass3Count;
    closing.run.passes[1].seeds = {2147483562, 1};
    closing.run.passes[2].seeds = {123456789, 1987654321};
    writeSeedFileAndClose(closing.run, closing.io);
    EXPECT_EQ(closing.folder.read(kSeedName), c.expected);
  }
}

TEST(SeedFile, ReallocationReplacesTheChosenFileOfTheSameName) {
  ClosingRun c;
  // The chosen seed file is the one this run's name designates, still open for reading.
  c.folder.write(kSeedName, records({" seed_1:", " 12345 67890", " seed_2:", " 5 6", "extra"}));
  c.folder.write("Dat/other.dat", records({" seed_1:", " 1 1"}));
  shell::openExistingOrStop(c.io.file2, kSeedName);
  std::string label;
  ASSERT_TRUE(text::readRecord(c.io.file2, label));
  writeSeedFileAndClose(c.run, c.io);

  EXPECT_EQ(c.folder.read(kSeedName), records({" seed_1:", "       12345       67890"}));
  EXPECT_EQ(c.folder.read("Dat/other.dat"), records({" seed_1:", " 1 1"}));
  EXPECT_FALSE(text::isOpen(c.io.file2));
  EXPECT_EQ(c.files(), (std::vector<std::string>{"Dat", kResultName, kSeedName}));
}

TEST(SeedFile, LeftoverTemporaryFileIsPassedOver) {
  ClosingRun c;
  const std::string leftover = std::string(kSeedName) + ".tmp";
  c.folder.write(leftover, "cut off");
  writeSeedFileAndClose(c.run, c.io);
  EXPECT_EQ(c.folder.read(kSeedName), records({" seed_1:", "       12345       67890"}));
  EXPECT_EQ(c.folder.read(leftover), "cut off");
  EXPECT_EQ(c.files(), (std::vector<std::string>{kResultName, kSeedName, leftover}));
}

TEST(SeedFile, FailedReplacementRemovesTheTemporaryFile) {
  ClosingRun c;
  // A folder of the seed file's name: the temporary file is written, then cannot take it.
  std::filesystem::create_directory(kSeedName);
  try {
    writeSeedFileAndClose(c.run, c.io);
    ADD_FAILURE() << "no error stop";
  } catch (const text::ErrorStop& stop) {
    // The message names the seed file, never the temporary file that is gone by now. The
    // reason is the system's: POSIX says the target is a folder, Windows denies the access.
    const std::string start =
        "Eroare de iesire: fisierul 'Seed_1 (1-5) Grupa 5.dat': nu poate fi scris: ";
    const std::string message = stop.what();
    EXPECT_TRUE(message == start + "exista un dosar cu acest nume." ||
                message == start + "acces interzis.")
        << message;
  }
  EXPECT_EQ(c.files(), (std::vector<std::string>{kResultName, kSeedName}));
  EXPECT_TRUE(std::filesystem::is_directory(kSeedName));
  EXPECT_FALSE(text::isOpen(c.io.file2));
  // The result file is left as it stands: open, and not marked.
  EXPECT_TRUE(text::isOpen(c.io.file1));
  EXPECT_FALSE(shell::isReadOnly(kResultName));
}

TEST(SeedFile, FailedCreateNamesTheFile) {
  ClosingRun c;
  // A current folder that no longer exists: nothing can be created in it.
  const std::filesystem::path gone = c.folder.path / "gone";
  std::filesystem::create_directory(gone);
  CurrentFolder inGone(gone);
  // Windows refuses to remove a folder that is a process's current folder; every other
  // platform the tests run on removes it.
  if (testing::kOnWindows) GTEST_SKIP() << "Windows: the current folder cannot be removed";
  std::error_code removal;
  ASSERT_TRUE(std::filesystem::remove(gone, removal)) << removal.message();
  try {
    writeSeedFileAndClose(c.run, c.io);
    ADD_FAILURE() << "no error stop";
  } catch (const text::ErrorStop& stop) {
    EXPECT_EQ(std::string(stop.what()),
              "Eroare la creare: fisierul seed 'Seed_1 (1-5) Grupa 5.dat' nu poate fi creat: "
              "dosarul nu exista.");
  }
  EXPECT_EQ(c.files(), (std::vector<std::string>{kResultName}));
  EXPECT_FALSE(shell::isReadOnly(c.folder.file(kResultName)));
}

}  // namespace
}  // namespace alocare::output
