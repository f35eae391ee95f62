/*
 * Tests the process-wide record of a single unfinished file. watchUnfinishedFile stores one name
 * and message, and a later call replaces the earlier one. removeUnfinishedFile deletes the watched
 * file, returns its name and whether the deletion worked, and stops the watch. keepUnfinishedFile
 * stops the watch without deleting anything. Since the record outlives each test, a test may first
 * clear it.
 */
#include "shell/interruption.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "scratch_folder.h"
#include "shell/files.h"

namespace alocare::shell {
namespace {

using testing::ScratchFolder;
using testing::writeFile;

TEST(Interruption, AnErrorStopRemovesTheWatchedFileAlone) {
  ScratchFolder folder;
  writeFile("a.rez", "Grupa");
  writeFile("b.rez", "Grupa");
  watchUnfinishedFile("a.rez", "a fost sters\n");
  watchUnfinishedFile("b.rez", "a fost sters\n");  // the later one replaces it
  // Only the latest watched name, b.rez, is deleted, and a.rez stays.
  const UnfinishedFile removed = removeUnfinishedFile();
  EXPECT_EQ(removed.name, "b.rez");
  EXPECT_TRUE(removed.removed);
  EXPECT_TRUE(fileExists("a.rez"));
  EXPECT_FALSE(fileExists("b.rez"));
  // Once removed, nothing is watched, and the next call returns an empty name.
  EXPECT_EQ(removeUnfinishedFile().name, "");  // watched no more
}

TEST(Interruption, AFinishedFileStays) {
  ScratchFolder folder;
  writeFile("a.rez", "Grupa");
  watchUnfinishedFile("a.rez", "a fost sters\n");
  keepUnfinishedFile();
  EXPECT_EQ(removeUnfinishedFile().name, "");
  EXPECT_TRUE(fileExists("a.rez"));
}

TEST(Interruption, NothingWatchedRemovesNothing) {
  keepUnfinishedFile();  // whatever an earlier test of this process watched
  EXPECT_EQ(removeUnfinishedFile().name, "");
}

TEST(Interruption, AFileGoneAlreadyIsNamedAsNotRemoved) {
  ScratchFolder folder;
  watchUnfinishedFile("lipsa.rez", "a fost sters\n");
  // A name that is already gone is still returned, with removed false, so the caller can tell that
  // no deletion happened.
  const UnfinishedFile result = removeUnfinishedFile();
  EXPECT_EQ(result.name, "lipsa.rez");
  EXPECT_FALSE(result.removed);
}

}  // namespace
}  // namespace alocare::shell
