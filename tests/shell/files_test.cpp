/*
 * Checks the common contract of the file layer, whatever the platform: exclusive creation with
 * three outcomes (created, exists, failed), read-only marking and testing, replacing one file by
 * another, removal, the current directory, opening for reading, terminal detection and the
 * floating-point mode. Each test works inside a fresh ScratchFolder with relative names, and names
 * pass as UTF-8 text, turned into filesystem paths by pathOf and back by textOf.
 */
#include "shell/files.h"

#include <algorithm>
#include <bit>
#include <cfenv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cerrno>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scratch_folder.h"

namespace alocare::shell {
namespace {

using testing::readFile;
using testing::ScratchFolder;
using testing::writeFile;
namespace fs = std::filesystem;

// Only kCreated hands back an open stream through the out parameter. The stream is flushed first
// so that the bytes leave the stdio buffer before syncFile, and "abc\r\n" reading back unchanged
// shows that no line ends are translated.
TEST(Files, CreateNewFileWritesAFreshFile) {
  ScratchFolder folder;
  std::FILE* file = nullptr;
  ASSERT_EQ(createNewFile("nou.rez", file), CreateOutcome::kCreated);
  ASSERT_NE(file, nullptr);
  EXPECT_GE(std::fputs("abc\r\n", file), 0);
  ASSERT_EQ(std::fflush(file), 0);
  EXPECT_TRUE(syncFile(file));
  EXPECT_EQ(std::fclose(file), 0);
  EXPECT_EQ(readFile("nou.rez"), "abc\r\n");
}

TEST(Files, CreateNewFileRefusesAnExistingFileAndLeavesItUntouched) {
  ScratchFolder folder;
  writeFile("vechi.rez", "continut vechi");
  std::FILE* file = nullptr;
  // The exclusive create never truncates: kExists leaves the stream null and the old content
  // intact.
  EXPECT_EQ(createNewFile("vechi.rez", file), CreateOutcome::kExists);
  EXPECT_EQ(file, nullptr);
  EXPECT_EQ(readFile("vechi.rez"), "continut vechi");
}

TEST(Files, CreateNewFileInAMissingFolderFails) {
  ScratchFolder folder;
  std::FILE* file = nullptr;
  // A missing folder gives kFailed, not kExists, and no folder is made on the way.
  EXPECT_EQ(createNewFile("lipsa/nou.rez", file), CreateOutcome::kFailed);
  EXPECT_EQ(file, nullptr);
  EXPECT_FALSE(fileExists("lipsa"));
}

TEST(Files, MarkReadOnlyThenIsReadOnly) {
  ScratchFolder folder;
  writeFile("rezultat.rez", "x");
  EXPECT_TRUE(fileExists("rezultat.rez"));
  EXPECT_FALSE(isReadOnly("rezultat.rez"));
  EXPECT_TRUE(markReadOnly("rezultat.rez"));
  EXPECT_TRUE(isReadOnly("rezultat.rez"));
  EXPECT_EQ(readFile("rezultat.rez"), "x");
  // A read-only name is still taken for an exclusive create.
  std::FILE* file = nullptr;
  // A read-only file still takes its name, so the create reports kExists rather than kFailed.
  EXPECT_EQ(createNewFile("rezultat.rez", file), CreateOutcome::kExists);
}

// Every query on a missing name answers false.
TEST(Files, MissingFileIsNeitherReadOnlyNorMarkable) {
  ScratchFolder folder;
  EXPECT_FALSE(fileExists("lipsa.rez"));
  EXPECT_FALSE(isReadOnly("lipsa.rez"));
  EXPECT_FALSE(markReadOnly("lipsa.rez"));
  EXPECT_FALSE(removeFile("lipsa.rez"));
}

TEST(Files, ReplaceFileReplacesTheContent) {
  ScratchFolder folder;
  fs::create_directory("sub");
  // The same replace is run once in the current folder and once in a subfolder, and each time the
  // source name is gone afterwards.
  for (const std::string target : {"seed.dat", "sub/seed.dat"}) {
    writeFile(target, "vechi");
    writeFile(target + ".tmp", "nou");
    EXPECT_TRUE(replaceFile(target + ".tmp", target)) << target;
    EXPECT_EQ(readFile(target), "nou") << target;
    EXPECT_FALSE(fileExists(target + ".tmp")) << target;
  }
  // A target that did not exist yet is made.
  writeFile("primul.tmp", "primul");
  EXPECT_TRUE(replaceFile("primul.tmp", "primul.dat"));
  EXPECT_EQ(readFile("primul.dat"), "primul");
}

TEST(Files, ReplaceFileWithoutSourceKeepsTheTarget) {
  ScratchFolder folder;
  writeFile("seed.dat", "vechi");
  // With no source, the call fails and the target keeps its old content.
  EXPECT_FALSE(replaceFile("lipsa.tmp", "seed.dat"));
  EXPECT_EQ(readFile("seed.dat"), "vechi");
}

TEST(Files, RemoveFile) {
  ScratchFolder folder;
  writeFile("a.dat", "x");
  EXPECT_TRUE(removeFile("a.dat"));
  EXPECT_FALSE(fileExists("a.dat"));
}

TEST(Files, CurrentDirectory) {
  ScratchFolder folder;
  std::string directory;
  ASSERT_TRUE(currentDirectory(directory));
  // The two are compared as paths, not as strings.
  EXPECT_EQ(fs::path(directory), fs::current_path());
}

// Names are UTF-8 text, whatever the system keeps on its disk: a folder and a file named with
// the Romanian letters, S and T with a comma below among them, are made, found, listed, read,
// replaced and removed under the names given, and the current directory comes back as given.
TEST(Files, Utf8NamesWithDiacritics) {
  ScratchFolder folder;
  const std::string exams = "Examene \xc8\x98tiin\xc8\x9b" "e";
  const std::string result =
      exams + "/Probleme Examen Nr_1 (1-5) Grupa \xc4\x83\xc3\xae\xc3\xa2.rez";
  const std::string seed = exams + "/Seed \xc8\x9a.dat";
  // The folder is made through pathOf, so that std::filesystem gets the UTF-8 name as text and not
  // as bytes of some other encoding.
  ASSERT_TRUE(fs::create_directory(pathOf(exams)));
  EXPECT_TRUE(fileExists(exams));

  std::FILE* file = nullptr;
  ASSERT_EQ(createNewFile(result, file), CreateOutcome::kCreated);
  EXPECT_GE(std::fputs("rezultat\r\n", file), 0);
  EXPECT_EQ(std::fclose(file), 0);
  EXPECT_TRUE(fileExists(result));
  EXPECT_EQ(createNewFile(result, file), CreateOutcome::kExists);
  std::FILE* read = openForReading(result);
  ASSERT_NE(read, nullptr);
  char content[16] = {};
  // Asking for 16 bytes returns 10, the length of "rezultat\r\n" (8 + 2), so the file holds
  // nothing more. Because the buffer starts zeroed, the string stops at the eleventh byte.
  EXPECT_EQ(std::fread(content, 1, sizeof content, read), 10u);
  EXPECT_EQ(std::string(content), "rezultat\r\n");
  std::fclose(read);

  writeFile(pathOf(seed + ".tmp"), "nou");
  EXPECT_TRUE(replaceFile(seed + ".tmp", seed));
  EXPECT_EQ(readFile(pathOf(seed)), "nou");

  std::vector<std::string> listed;
  for (const auto& entry : fs::directory_iterator(pathOf(exams))) {
    listed.push_back(textOf(entry.path().filename()));
  }
  // Sorted because directory_iterator gives no fixed order.
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, (std::vector<std::string>{
                        "Probleme Examen Nr_1 (1-5) Grupa \xc4\x83\xc3\xae\xc3\xa2.rez",
                        "Seed \xc8\x9a.dat"}));

  EXPECT_TRUE(removeFile(seed));
  EXPECT_FALSE(fileExists(seed));

  fs::current_path(pathOf(exams));
  std::string directory;
  ASSERT_TRUE(currentDirectory(directory));
  EXPECT_EQ(pathOf(directory), fs::current_path());
  // The last exams.size() bytes of the returned directory equal the UTF-8 folder name, so
  // currentDirectory returns text in the same encoding it was given.
  EXPECT_EQ(directory.substr(directory.size() - exams.size()), exams);
}

TEST(Files, OpenForReadingAMissingFileFails) {
  ScratchFolder folder;
  errno = 0;
  EXPECT_EQ(openForReading("lipsa.txt"), nullptr);
  // errno keeps ENOENT for whatever reports the failure, and an empty name fails as well.
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(openForReading(""), nullptr);
}

TEST(Files, OpenForReadingRefusesAFolderAndReadsAFile) {
  ScratchFolder folder;
  fs::create_directory("Dat");
  errno = 0;
  EXPECT_EQ(openForReading("Dat"), nullptr);
  // The folder itself is refused with EISDIR, yet it still works as part of a file's path just
  // below.
  EXPECT_EQ(errno, EISDIR);
  writeFile("Dat/g.txt", "Grupa 5\n");
  std::FILE* file = openForReading("Dat/g.txt");
  ASSERT_NE(file, nullptr);
  char bytes[16] = {};
  // All 8 bytes of "Grupa 5\n" come back, and the zeroed buffer terminates them.
  EXPECT_EQ(std::fread(bytes, 1, sizeof bytes, file), 8u);
  EXPECT_STREQ(bytes, "Grupa 5\n");
  std::fclose(file);
}

TEST(Files, IsTerminalIsFalseForAFile) {
  std::FILE* file = std::tmpfile();
  EXPECT_FALSE(isTerminal(file));
  std::fclose(file);
  // A null stream is answered false.
  EXPECT_FALSE(isTerminal(nullptr));
}

// Run in a child process, so that the floating-point mode of the other tests stays as it was.
TEST(FilesDeathTest, FlushDenormalsToZeroKeepsRoundingToNearest) {
#if defined(__SSE__) || defined(__aarch64__) || defined(_M_X64) || defined(_M_ARM64)
  // The block runs in a child process, and exit code 0 means three things held at once: the
  // denormal was flushed to zero bits, the sum rounded to nearest, and fegetround reported
  // FE_TONEAREST.
  EXPECT_EXIT(
      {
        flushDenormalsToZero();
        volatile float smallest = std::numeric_limits<float>::min();
        volatile float half = smallest / 2.0f;  // a denormal unless flushed
        // 1 + 3/4 ulp rounds up to 1 + 1 ulp only when rounding to nearest.
        volatile float one = 1.0f;
        volatile float step = std::numeric_limits<float>::epsilon() * 0.75f;
        const bool nearest = one + step == 1.0f + std::numeric_limits<float>::epsilon();
        // Its bits, not a float comparison: with denormal operands read as zero, a denormal
        // would compare equal to 0 too.
        const bool flushed = std::bit_cast<std::uint32_t>(static_cast<float>(half)) == 0;
        std::exit(flushed && nearest && std::fegetround() == FE_TONEAREST ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
#else
  // Other processors have no such control, so the test is skipped and not failed.
  GTEST_SKIP() << "no flush-to-zero control on this processor";
#endif
}

}  // namespace
}  // namespace alocare::shell
