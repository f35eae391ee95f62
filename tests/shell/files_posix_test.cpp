// What the POSIX file layer promises beyond the common contract of files.h.
#include "shell/files.h"

#include <cerrno>
#include <filesystem>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "scratch_folder.h"
#include "text/failure_reason.h"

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

// A FIFO is refused at once (a plain open would wait for a writer for ever), and so are devices,
// through a symbolic link too; each with what it is, for the message.
TEST(FilesPosix, OpenForReadingRefusesPipesAndDevicesWithoutWaiting) {
  ScratchFolder folder;
  ASSERT_EQ(::mkfifo("conducta.txt", 0644), 0);
  fs::create_symlink("/dev/zero", "zero.txt");
  const struct {
    const char* name;
    int reason;
  } cases[] = {
      {"conducta.txt", text::kIsPipe},
      {"zero.txt", text::kIsDevice},
      {"/dev/null", text::kIsDevice},
  };
  for (const auto& c : cases) {
    errno = 0;
    EXPECT_EQ(openForReading(c.name), nullptr) << c.name;
    EXPECT_EQ(errno, c.reason) << c.name;
  }
  EXPECT_EQ(text::failureReason(text::kIsPipe, text::FileAction::kOpeningExisting),
            "este o conducta (FIFO), nu un fisier");
  EXPECT_EQ(text::failureReason(text::kIsDevice, text::FileAction::kOpeningExisting),
            "este un dispozitiv, nu un fisier");
}

}  // namespace
}  // namespace alocare::shell
