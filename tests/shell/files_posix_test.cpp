// What the POSIX file layer promises beyond the common contract of files.h.
#include "shell/files.h"

#include <filesystem>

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

}  // namespace
}  // namespace alocare::shell
