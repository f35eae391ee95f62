// The signals that end a console program remove the watched file, say so, and still end the
// process by the signal itself.
#include "shell/interruption.h"

#include <csignal>

#include <gtest/gtest.h>

#include "scratch_folder.h"
#include "shell/files.h"

namespace alocare::shell {
namespace {

using testing::ScratchFolder;
using testing::writeFile;

TEST(InterruptionDeathTest, ASignalRemovesTheWatchedFileAndEndsByTheSignal) {
  for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
    ScratchFolder folder;
    writeFile("a.rez", "Grupa");
    EXPECT_EXIT(
        {
          watchUnfinishedFile("a.rez", "alocare: a.rez a fost sters\n");
          std::raise(signalNumber);
        },
        ::testing::KilledBySignal(signalNumber), "^alocare: a.rez a fost sters\n$")
        << signalNumber;
    EXPECT_FALSE(fileExists("a.rez")) << signalNumber;
  }
}

TEST(InterruptionDeathTest, AfterTheFileIsKeptASignalLeavesIt) {
  ScratchFolder folder;
  writeFile("a.rez", "Grupa");
  EXPECT_EXIT(
      {
        watchUnfinishedFile("a.rez", "alocare: a.rez a fost sters\n");
        keepUnfinishedFile();
        std::raise(SIGTERM);
      },
      ::testing::KilledBySignal(SIGTERM), "^$");
  EXPECT_TRUE(fileExists("a.rez"));
}

}  // namespace
}  // namespace alocare::shell
