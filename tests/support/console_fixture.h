// A console for unit tests: input from a string, output collected, through files in a folder of
// the test's own (not tmpfile(), whose names test programs running side by side can both pick
// on Windows), so that the channel code under test is the same that serves the real console.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "support/temp_folder.h"
#include "text/channel.h"

namespace alocare::testing {

struct ConsoleFixture {
  TempFolder folder;
  std::FILE* in = std::fopen(folder.file("console.in").c_str(), "w+b");
  std::FILE* out = std::fopen(folder.file("console.out").c_str(), "w+b");

  // `input` is what the user types; `echo` writes each line read back, as a piped console does.
  explicit ConsoleFixture(std::string_view input = {}, bool echo = false) {
    if (!input.empty()) std::fwrite(input.data(), 1, input.size(), in);
    std::rewind(in);
    channel = text::makeConsole(in, out, echo);
  }
  ~ConsoleFixture() {
    channel = text::Channel{};  // let go of the streams before they are closed
    std::fclose(in);
    std::fclose(out);
  }
  ConsoleFixture(const ConsoleFixture&) = delete;
  ConsoleFixture& operator=(const ConsoleFixture&) = delete;

  // Everything written to the console so far.
  std::string output() {
    std::fflush(out);
    std::string text;
    std::rewind(out);
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, out)) > 0) text.append(buffer, got);
    std::fseek(out, 0, SEEK_END);
    return text;
  }

  text::Channel channel;
};

}  // namespace alocare::testing
