#include "text/channel.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/temp_folder.h"

namespace alocare::text {
namespace {

using testing::TempFolder;

TEST(Channel, ReadsRecordsEndedByCrLfOrLf) {
  TempFolder folder;
  folder.write("g.txt", "one\r\ntwo\nthree");
  Channel channel;
  ASSERT_TRUE(openExisting(channel, folder.file("g.txt")));
  std::string record;
  std::string seen;
  while (readRecord(channel, record)) seen += "[" + record + "]";
  EXPECT_EQ(seen, "[one][two][three]");
  EXPECT_EQ(channel.recordsRead, 3);
  rewind(channel);
  ASSERT_TRUE(readRecord(channel, record));
  EXPECT_EQ(record, "one");
  EXPECT_EQ(channel.recordsRead, 1);
}

TEST(Channel, OpeningOnAHeldChannelClosesTheOtherFirst) {
  TempFolder folder;
  folder.write("a.txt", "a\n");
  folder.write("b.txt", "b\n");
  Channel channel;
  attachFile(channel, std::fopen(folder.file("w.txt").c_str(), "wb"), "w.txt", true);
  emitRecord(channel, "pending", /*keepPending=*/true);
  ASSERT_TRUE(openExisting(channel, folder.file("a.txt")));  // ends and closes w.txt
  EXPECT_EQ(folder.read("w.txt"), "pending\r\n");
  ASSERT_TRUE(openExisting(channel, folder.file("b.txt")));
  std::string record;
  ASSERT_TRUE(readRecord(channel, record));
  EXPECT_EQ(record, "b");
  EXPECT_FALSE(openExisting(channel, folder.file("missing.txt")));
  EXPECT_FALSE(isOpen(channel));
}

TEST(Channel, AFailedOpenIsAnErrorStopNamingTheFile) {
  Channel channel;
  try {
    openExistingOrStop(channel, "nu-exista.dat");
    FAIL() << "no error stop";
  } catch (const ErrorStop& stop) {
    EXPECT_STREQ(stop.what(), "Eroare la deschidere: fisierul 'nu-exista.dat' nu poate fi deschis pentru citire: "
                 "fisierul nu exista.");
  }
}

TEST(Channel, FilesCloseAsTheyStandWhenTheChannelGoes) {
  TempFolder folder;
  {
    Channel channel;
    attachFile(channel, std::fopen(folder.file("r.rez").c_str(), "wb"), "r.rez", true);
    emitRecord(channel, " Grupa: 3112", false);
    emitRecord(channel, "    1    3", true);
  }
  EXPECT_EQ(folder.read("r.rez"), " Grupa: 3112\r\n    1    3\r\n");
}

}  // namespace
}  // namespace alocare::text
