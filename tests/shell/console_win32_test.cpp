// Whether the console window is the program's own, the one case in which a message must wait for
// a key before the window closes.
#include <windows.h>

#include <gtest/gtest.h>

#include "shell/shell.h"

namespace alocare::shell {
namespace {

TEST(Console, AConsoleOfTheProcessAloneIsItsOwnWindow) {
  // As a double click gives the program: a console no other process is attached to.
  ::FreeConsole();
  ASSERT_NE(::AllocConsole(), 0);
  EXPECT_TRUE(consoleWindowIsOwn());
  ::FreeConsole();
}

TEST(Console, WithoutAConsoleNoWindowIsOwn) {
  ::FreeConsole();
  EXPECT_FALSE(consoleWindowIsOwn());
}

}  // namespace
}  // namespace alocare::shell
