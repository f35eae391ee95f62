/*
 * Tests of the system shell's console side: the key wait consumes no input when the input is not a
 * terminal, files and null streams get no console device, and the file chooser and message box
 * speak through a console channel. Each test builds a console from a fixture string and reads back
 * what was written.
 */
#include "shell/shell.h"

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "scratch_folder.h"
#include "support/console_fixture.h"

namespace alocare::shell {
namespace {

using testing::ConsoleFixture;

TEST(SystemShell, WaitForKeyReturnsAtOnceWhenInputIsNotATerminal) {
  ConsoleFixture console("x\n");
  const std::unique_ptr<Shell> shell = makeSystemShell(console.channel);
  shell->waitForKey();
  // Nothing was taken from the input.
  std::string record;
  ASSERT_TRUE(text::readRecord(console.channel, record));
  EXPECT_EQ(record, "x");
}

// Redirected input and output keep their bytes: only a real console is given a device.
TEST(SystemShell, NoConsoleDeviceForFilesAndPipes) {
  std::FILE* file = std::tmpfile();
  for (const text::ConsoleDevice device :
       {consoleDeviceOf(file, file), consoleDeviceOf(nullptr, nullptr)}) {
    EXPECT_EQ(device.write, nullptr);
    EXPECT_EQ(device.readLine, nullptr);
  }
  std::fclose(file);
}

TEST(SystemShell, ChooserAndMessageBoxTalkThroughTheConsole) {
  // The fresh empty folder is made current, so the chooser lists only grupa.txt, numbered 1, under
  // "./".
  testing::ScratchFolder folder;
  testing::writeFile("grupa.txt", "");
  // "1" answers the chooser and the empty line the message box's Enter prompt; the echo puts the
  // typed "1" after its prompt.
  ConsoleFixture console("1\n\n", /*echo=*/true);
  const std::unique_ptr<Shell> shell = makeSystemShell(console.channel);
  text::FixedText<80> title;
  text::storeCString(title.span(), "Selecteza Fisierul Seed");
  shell::PathText path;
  EXPECT_EQ(shell->chooseFile(title, path), 1);
  EXPECT_EQ(text::beforeNul(path.view()), "grupa.txt");
  // Arguments are message then title, yet the box prints the title first.
  shell->showMessage("Linia", "Titlu");
  EXPECT_EQ(console.output(),
            " Selecteza Fisierul Seed\n"
            " Dosar: ./\n"
            "   1  grupa.txt\n"
            " Numar sau cale (Enter = niciun fisier): 1\n"
            " *****\n"
            " Titlu\n"
            " Linia\n"
            " *****\n"
            " Apasa Enter\n");
}

}  // namespace
}  // namespace alocare::shell
