/*
 * Tests that showMessageAtConsole draws the title and each message line, every one led by a space,
 * between two rows of asterisks, then shows a prompt and reads one input line before it returns.
 * The rows are as wide as the longest text among the title and the lines, and an empty input ends
 * the wait just as an empty line does.
 */
#include "shell/console_message.h"

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "support/console_fixture.h"

namespace alocare::shell {
namespace {

using testing::ConsoleFixture;

// The frame has 34 asterisks, the length of the longest message line; the shorter title does not
// widen it.
constexpr std::string_view kLimitBox =
    " **********************************\n"
    " Zalmo 2012 Message\n"
    " Sunt deja 10 fisiere de rezultate.\n"
    " Sterge unele din ele!\n"
    " **********************************\n"
    " Apasa Enter\n";

TEST(ConsoleMessage, FramesTitleAndLinesThenReadsOneLine) {
  ConsoleFixture console("\nnext\n", /*echo=*/true);
  showMessageAtConsole(console.channel,
                       "Sunt deja 10 fisiere de rezultate.\nSterge unele din ele!",
                       "Zalmo 2012 Message");
  EXPECT_EQ(console.output(), kLimitBox);
  // The box took its one line and no more.
  std::string record;
  // Reading "next" here shows that the box took only the first, empty, line.
  ASSERT_TRUE(text::readRecord(console.channel, record));
  EXPECT_EQ(record, "next");
}

TEST(ConsoleMessage, EndOfInputClosesIt) {
  ConsoleFixture console("", /*echo=*/true);
  showMessageAtConsole(console.channel,
                       "Sunt deja 10 fisiere de rezultate.\nSterge unele din ele!",
                       "Zalmo 2012 Message");
  EXPECT_EQ(console.output(), kLimitBox);
}

TEST(ConsoleMessage, FrameIsAsWideAsTheLongestLine) {
  ConsoleFixture console("\n", /*echo=*/true);
  // Here the title is the longest text, at 10 characters, so it sets the width, and the empty
  // middle line still prints as a lone space.
  showMessageAtConsole(console.channel, "a\n\nbcd", "Titlu lung");
  EXPECT_EQ(console.output(),
            " **********\n"
            " Titlu lung\n"
            " a\n"
            " \n"
            " bcd\n"
            " **********\n"
            " Apasa Enter\n");
}

}  // namespace
}  // namespace alocare::shell
