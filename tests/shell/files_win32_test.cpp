// What the Windows file layer promises beyond the common contract of files.h.
#include "shell/files.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

#include <windows.h>

#include <gtest/gtest.h>

#include "scratch_folder.h"
#include "shell/open_existing.h"
#include "text/channel.h"
#include "text/error_stop.h"
#include "text/failure_reason.h"

namespace alocare::shell {
namespace {

using testing::readFile;
using testing::writeFile;
namespace fs = std::filesystem;

// A scratch folder whose read-only files are made writable again at the end, since Windows
// removes no read-only file and the folder would stay behind.
class ScratchFolder : public testing::ScratchFolder {
 public:
  ~ScratchFolder() {
    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(path(), ignored)) {
      ::SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
    }
  }
};

TEST(FilesWin32, MarkReadOnlySetsTheReadOnlyAttributeAlone) {
  ScratchFolder folder;
  writeFile("rezultat.rez", "x");
  ASSERT_TRUE(::SetFileAttributesA("rezultat.rez", FILE_ATTRIBUTE_HIDDEN));
  EXPECT_TRUE(markReadOnly("rezultat.rez"));
  // The archive bit may come back by itself (Wine reports it on every file); no other does.
  constexpr DWORD kArchive = FILE_ATTRIBUTE_ARCHIVE;
  EXPECT_EQ(::GetFileAttributesA("rezultat.rez") & ~kArchive,
            static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
  EXPECT_TRUE(isReadOnly("rezultat.rez"));
  // A read-only file cannot be deleted either.
  EXPECT_FALSE(removeFile("rezultat.rez"));
  EXPECT_EQ(readFile("rezultat.rez"), "x");
}

TEST(FilesWin32, MarkReadOnlyWhileTheFileIsStillOpenForWriting) {
  // The run marks the result file before it closes it; the last lines must still get in.
  ScratchFolder folder;
  std::FILE* file = nullptr;
  ASSERT_EQ(createNewFile("rezultat.rez", file), CreateOutcome::kCreated);
  EXPECT_GE(std::fputs("antet\r\n", file), 0);
  EXPECT_TRUE(markReadOnly("rezultat.rez"));
  EXPECT_GE(std::fputs("ultima\r\n", file), 0);
  EXPECT_EQ(std::fflush(file), 0);
  EXPECT_TRUE(syncFile(file));
  EXPECT_EQ(std::fclose(file), 0);
  EXPECT_TRUE(isReadOnly("rezultat.rez"));
  EXPECT_EQ(readFile("rezultat.rez"), "antet\r\nultima\r\n");
}

TEST(FilesWin32, CreatedFileKeepsItsLineEndsAsWritten) {
  ScratchFolder folder;
  std::FILE* file = nullptr;
  ASSERT_EQ(createNewFile("seed.dat", file), CreateOutcome::kCreated);
  // Binary mode: no CR added before LF, and a Ctrl-Z byte is an ordinary byte.
  EXPECT_EQ(std::fwrite("a\nb\r\n\x1a" "c", 1, 7, file), 7u);
  EXPECT_EQ(std::fclose(file), 0);
  EXPECT_EQ(readFile("seed.dat"), "a\nb\r\n\x1a" "c");
}

TEST(FilesWin32, FolderNameIsTakenForAnExclusiveCreate) {
  ScratchFolder folder;
  fs::create_directory("dosar.rez");
  EXPECT_TRUE(fileExists("dosar.rez"));
  std::FILE* file = nullptr;
  EXPECT_EQ(createNewFile("dosar.rez", file), CreateOutcome::kExists);
  EXPECT_EQ(file, nullptr);
}

TEST(FilesWin32, BackslashPaths) {
  ScratchFolder folder;
  EXPECT_EQ(pathSeparator(), '\\');
  fs::create_directory("Dat");
  writeFile("Dat/grupa.txt", "x");
  EXPECT_TRUE(fileExists("Dat\\grupa.txt"));
  EXPECT_TRUE(markReadOnly("Dat\\grupa.txt"));
  EXPECT_TRUE(isReadOnly("Dat/grupa.txt"));
  std::string directory;
  ASSERT_TRUE(currentDirectory(directory));
  EXPECT_EQ(directory.find('/'), std::string::npos) << directory;
  EXPECT_TRUE(fileExists(directory + "\\Dat\\grupa.txt"));
}

// The names on disk are UTF-16: the UTF-8 text as it reads, and a name that is not UTF-8 read
// as code page 1250 (a group line of an ANSI file), never the bytes in the ANSI code page.
TEST(FilesWin32, NamesOnDiskAreTheTextsInUtf16) {
  ScratchFolder folder;
  struct Case {
    std::string name;
    std::wstring onDisk;
  };
  const Case cases[] = {
      {"Grupa 3112 \xc8\x98tiin\xc8\x9b" "e \xc4\x83.rez",
       L"Grupa 3112 \u0218tiin\u021be \u0103.rez"},
      {"Grupa \xaatefan \xe3.rez", L"Grupa \u015etefan \u0103.rez"},
  };
  for (const Case& c : cases) {
    std::FILE* file = nullptr;
    ASSERT_EQ(createNewFile(c.name, file), CreateOutcome::kCreated) << c.name;
    std::fclose(file);
    EXPECT_NE(::GetFileAttributesW(c.onDisk.c_str()), INVALID_FILE_ATTRIBUTES) << c.name;
    EXPECT_TRUE(markReadOnly(c.name)) << c.name;
    EXPECT_NE(::GetFileAttributesW(c.onDisk.c_str()) & FILE_ATTRIBUTE_READONLY, 0u) << c.name;
    EXPECT_TRUE(isReadOnly(c.name)) << c.name;
    std::FILE* read = openForReading(c.name);
    EXPECT_NE(read, nullptr) << c.name;
    if (read != nullptr) std::fclose(read);
  }
  // The current directory, in a folder that the ANSI code page cannot name.
  ASSERT_NE(::CreateDirectoryW(L"Examene \u0218tiin\u021be", nullptr), 0);
  ASSERT_NE(::SetCurrentDirectoryW(L"Examene \u0218tiin\u021be"), 0);
  std::string directory;
  ASSERT_TRUE(currentDirectory(directory));
  EXPECT_EQ(directory.substr(directory.rfind('\\')), "\\Examene \xc8\x98tiin\xc8\x9b" "e");
}

TEST(FilesWin32, NulDeviceIsNoTerminal) {
  // A character device, for which _isatty says yes; a key wait on it would never end.
  std::FILE* nul = std::fopen("NUL", "rb");
  ASSERT_NE(nul, nullptr);
  EXPECT_FALSE(isTerminal(nul));
  std::fclose(nul);
}

TEST(FilesWin32, RefusedNameFailsInTheSystemsWords) {
  // Windows refuses * and ? in a name: the reason is the system's sentence, not a number.
  ScratchFolder folder;
  errno = 0;
  EXPECT_EQ(openForReading("grupa*.txt"), nullptr);
  const std::string opening = text::failureReason(errno, text::FileAction::kOpeningExisting);
  std::FILE* file = nullptr;
  errno = 0;
  EXPECT_EQ(createNewFile("Grupa 3112?.rez", file), CreateOutcome::kFailed);
  const std::string creating = text::failureReason(errno, text::FileAction::kCreatingOrWriting);
  for (const std::string& reason : {opening, creating}) {
    EXPECT_EQ(reason.find("eroare de sistem"), std::string::npos) << reason;
    EXPECT_NE(reason, "motiv necunoscut");
    EXPECT_GT(reason.size(), 10u) << reason;
    EXPECT_NE(reason.back(), '.') << reason;  // the message ends it
  }
  // As an error stop of the run shows it.
  text::Channel channel;
  try {
    shell::openExistingOrStop(channel, "grupa?.txt");
    ADD_FAILURE() << "the open did not stop";
  } catch (const text::ErrorStop& stop) {
    EXPECT_EQ(std::string(stop.what()).find("eroare de sistem"), std::string::npos) << stop.what();
  }
}

}  // namespace
}  // namespace alocare::shell
