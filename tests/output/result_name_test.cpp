#include "output/result_name.h"

#include <gtest/gtest.h>

#include <string>

#include "output/file_names.h"
#include "run/run_state.h"
#include "shell/files.h"
#include "support/scripted_shell.h"
#include "support/temp_folder.h"
#include "text/error_stop.h"
#include "text/fixed_text.h"

namespace alocare::output {
namespace {

using testing::ScriptedShell;
using testing::TempFolder;

run::RunState taskRun(char examDigit, std::string_view rangeText) {
  run::RunState run;
  run.examDigit.chars[0] = examDigit;
  text::assign(run.rangeText, rangeText);
  run.rangeTextLength = text::trimmedLength(run.rangeText);
  return run;
}

run::RunState groupFileRun(std::string_view heading, std::string_view rangeText = "1-30") {
  run::RunState run = taskRun('1', rangeText);
  run.hasGroupFile = true;
  text::assign(run.groupHeading, heading);
  run.groupHeadingLength = text::trimmedLength(run.groupHeading);
  return run;
}

run::RunState manualRun(std::string_view groupText) {
  run::RunState run = taskRun('1', "1-30");
  text::assign(run.groupText, groupText);
  run.groupTextLength = text::trimmedLength(run.groupText);
  return run;
}

TEST(ResultName, FirstNameOfBothVariants) {
  const struct {
    run::RunState run;
    std::string name;
  } cases[] = {
      {groupFileRun("Grupa 3112"), "Probleme Examen Nr_1 (1-30) Grupa 3112.rez"},
      {manualRun("3112"), "Probleme Examen Nr_1 (1-30) Grupa 3112.rez"},
      {groupFileRun("3112 anul II"), "Probleme Examen Nr_1 (1-30) 3112 anul II.rez"},
      {groupFileRun("  Grupa 7"), "Probleme Examen Nr_1 (1-30)   Grupa 7.rez"},
      {groupFileRun("Grupa 5", "1-100"), "Probleme Examen Nr_1 (1-100) Grupa 5.rez"},
      {groupFileRun("Grupa 5", "30-1"), "Probleme Examen Nr_1 (30-1) Grupa 5.rez"},
      // Characters that Windows refuses in names become '_': no other folder, no bad name.
      {groupFileRun("Grupa 31/2"), "Probleme Examen Nr_1 (1-30) Grupa 31_2.rez"},
      {groupFileRun("G <a>:\"b\"|c?*\\d"), "Probleme Examen Nr_1 (1-30) G _a___b__c___d.rez"},
      {groupFileRun("Grupa\t5"), "Probleme Examen Nr_1 (1-30) Grupa_5.rez"},
      // Names on the disk are UTF-8: a UTF-8 group line as it stands, a code page 1250 one
      // converted (Ş and ţ with a cedilla, „ and ” as themselves), its unassigned bytes '_'.
      {groupFileRun("Grupa 3112 \xC8\x98tiin\xC8\x9B" "e"),
       "Probleme Examen Nr_1 (1-30) Grupa 3112 \xC8\x98tiin\xC8\x9B" "e.rez"},
      {groupFileRun("Grupa 3112 \xAAtiin\xFE" "e"),
       "Probleme Examen Nr_1 (1-30) Grupa 3112 \xC5\x9Etiin\xC5\xA3" "e.rez"},
      {groupFileRun("Grupa \x84" "5\x94 \x81?"),
       "Probleme Examen Nr_1 (1-30) Grupa \xE2\x80\x9E" "5\xE2\x80\x9D __.rez"},
      {manualRun("\xC8\x98" "5"), "Probleme Examen Nr_1 (1-30) Grupa \xC8\x98" "5.rez"},
  };
  for (const auto& c : cases) {
    const text::FixedText<260> name = firstResultFileName(c.run);
    // The stored first name: the name, a NUL byte, then blanks.
    EXPECT_EQ(name.view().substr(0, c.name.size() + 1), c.name + '\0') << c.name;
    EXPECT_EQ(text::trimmedLength(name), static_cast<std::int32_t>(c.name.size() + 1)) << c.name;
  }
}

TEST(ResultName, ALongGroupLineOfWideLettersStillMakesAName) {
  // 80 columns of code page 1250 quotes are 240 bytes of UTF-8: the name keeps what fits
  // in 255 bytes with a counter, whole characters only.
  const std::string heading = "Grupa 5 " + std::string(72, '\x84');
  const std::string name = text::fileNameOf(firstResultFileName(groupFileRun(heading)).view());
  std::string quotes;
  for (int k = 0; k < 70; ++k) quotes += "\xE2\x80\x9E";
  EXPECT_EQ(name, "Probleme Examen Nr_1 (1-30) Grupa 5 " + quotes + ".rez");
  EXPECT_LE(name.size() + 3, 255u);
}

TEST(ResultName, CounterGoesRightBeforeTheExtension) {
  const struct {
    std::string first;
    std::int32_t counter;
    std::string name;
  } cases[] = {
      {"X.rez", 1, "X[1].rez"},
      {"X.rez", 9, "X[9].rez"},
      // The group text's own dots and brackets stay as they are.
      {"P (1-30) Grupa 31.2.rez", 1, "P (1-30) Grupa 31.2[1].rez"},
      {"P (1-30) Grupa [3112].rez", 2, "P (1-30) Grupa [3112][2].rez"},
      {"P (1-30) Grupa 3112 [A].rez", 1, "P (1-30) Grupa 3112 [A][1].rez"},
      {"P (1-30) Gr. 3112 anul II.rez", 3, "P (1-30) Gr. 3112 anul II[3].rez"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(resultFileNameWithCounter(c.first, c.counter), c.name) << c.first;
    // A stored first name: its NUL byte and blanks do not count.
    text::FixedText<260> stored;
    text::storeCString(stored.span(), c.first);
    EXPECT_EQ(resultFileNameWithCounter(stored.view(), c.counter), c.name) << c.first;
  }
}

// The free-name search and the create run in the current folder, as the program does.
struct NamingFolder {
  TempFolder folder;
  std::filesystem::path previous = std::filesystem::current_path();
  NamingFolder() { std::filesystem::current_path(folder.path); }
  ~NamingFolder() { std::filesystem::current_path(previous); }
};

TEST(ResultName, CreatesTheFirstFreeNameAndNeverReplacesOne) {
  NamingFolder here;
  const std::string base = "Probleme Examen Nr_1 (1-30) Grupa 3112";
  here.folder.write(base + ".rez", "earlier");
  here.folder.write(base + "[1].rez", "earlier 1");
  here.folder.write(base + "[3].rez", "earlier 3");
  run::RunState run = manualRun("3112");
  text::Channels io;
  ScriptedShell shell;
  ASSERT_TRUE(createResultFile(run, io, shell));
  EXPECT_EQ(text::fileNameOf(run.resultFileName.view()), base + "[2].rez");  // the gap
  EXPECT_EQ(run.resultFilePath, shell::textOf(here.folder.path) + shell::pathSeparator() + base +
                                    "[2].rez");
  EXPECT_TRUE(text::isOpen(io.file1));
  text::close(io.file1);
  EXPECT_EQ(here.folder.read(base + ".rez"), "earlier");
  EXPECT_EQ(here.folder.read(base + "[1].rez"), "earlier 1");
  EXPECT_EQ(here.folder.read(base + "[2].rez"), "");
  EXPECT_TRUE(shell.messages.empty());
}

TEST(ResultName, TenFilesOfOneNameStopWithTheMessageAndCreateNothing) {
  NamingFolder here;
  const std::string base = "Probleme Examen Nr_1 (1-30) Grupa 3112";
  here.folder.write(base + ".rez", "x");
  for (char digit = '1'; digit <= '9'; ++digit) here.folder.write(base + "[" + digit + "].rez", "x");
  run::RunState run = manualRun("3112");
  text::Channels io;
  ScriptedShell shell;
  EXPECT_FALSE(createResultFile(run, io, shell));
  EXPECT_FALSE(text::isOpen(io.file1));
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_EQ(shell.messages[0],
            "Zalmo 2012 Message|Sunt deja 10 fisiere de rezultate.\nSterge unele din ele!");
  std::int32_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(here.folder.path)) ++files;
  EXPECT_EQ(files, 10);
}

}  // namespace
}  // namespace alocare::output
