// What the POSIX file layer promises beyond the common contract of files.h.
#include "shell/files.h"

#include <bit>
#include <cfenv>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "scratch_folder.h"

namespace alocare::shell {
namespace {

using testing::ScratchFolder;
using testing::writeFile;
namespace fs = std::filesystem;

mode_t permissionsOf(const char* name) {
  struct stat status;
  return ::stat(name, &status) == 0 ? (status.st_mode & 07777) : 0;
}

TEST(FilesPosix, MarkReadOnlyClearsOnlyTheWriteBits) {
  ScratchFolder folder;
  writeFile("a.rez", "x");
  ASSERT_EQ(::chmod("a.rez", 0764), 0);
  EXPECT_TRUE(markReadOnly("a.rez"));
  EXPECT_EQ(permissionsOf("a.rez"), 0544u);
  // A single write bit left anywhere is enough to make it writable.
  ASSERT_EQ(::chmod("a.rez", 0442), 0);
  EXPECT_FALSE(isReadOnly("a.rez"));
}

TEST(FilesPosix, DanglingSymbolicLinkTakesItsName) {
  ScratchFolder folder;
  fs::create_symlink("nicaieri.rez", "legatura.rez");
  EXPECT_TRUE(fileExists("legatura.rez"));
  std::FILE* file = nullptr;
  EXPECT_EQ(createNewFile("legatura.rez", file), CreateOutcome::kExists);
}

TEST(FilesPosix, ReplaceFileAtAnAbsolutePath) {
  ScratchFolder folder;
  const std::string target = (folder.path() / "seed.dat").string();
  writeFile(target, "vechi");
  writeFile("seed.tmp", "nou");
  EXPECT_TRUE(replaceFile("seed.tmp", target));
  EXPECT_EQ(testing::readFile(target), "nou");
}

// Run in a child process, so that the floating-point mode of the other tests stays as it was.
TEST(FilesPosixDeathTest, FlushDenormalsToZeroKeepsRoundingToNearest) {
#if defined(__SSE__) || defined(__aarch64__)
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
  GTEST_SKIP() << "no flush-to-zero control on this processor";
#endif
}

}  // namespace
}  // namespace alocare::shell
