// A stand-in for the platform shell in unit tests: fixed clocks, a chooser that returns the
// paths it was given in turn (and, if asked, makes the chosen file's folder the current one, as
// the Windows open-file dialog does), a message box that records what it showed, a key wait and
// a sleep that only count their calls.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "shell/files.h"
#include "shell/shell.h"

namespace alocare::testing {

class ScriptedShell : public shell::Shell {
 public:
  // The chooser's answers in order; an empty string is a cancelled dialog (status 0).
  std::deque<std::string> chosenPaths;
  std::vector<std::string> chooserTitles;
  std::vector<std::string> messages;  // "title|message" per message box shown
  std::int32_t keyWaits = 0;
  std::vector<std::int32_t> sleeps;
  std::int64_t seconds = 1357481107;  // 2013-01-06 14:05:07 UTC
  std::int64_t milliseconds = 0;      // advanced by every sleep
  shell::LocalDateTime now{2013, 1, 6, 14, 5, 9};
  // The Windows dialog leaves the folder of the chosen file current (the program's dialog
  // record does not ask it to keep the current folder); with this set, the chooser does too.
  bool chooserMovesCurrentFolder = false;

  std::int32_t chooseFile(const text::FixedText<80>& title,
                          shell::PathText& path) override {
    chooserTitles.emplace_back(text::beforeNul(title.view()));
    if (chosenPaths.empty()) return 0;
    const std::string chosen = chosenPaths.front();
    chosenPaths.pop_front();
    if (chosen.empty()) return 0;
    text::storeCString(path.span(), chosen);
    if (chooserMovesCurrentFolder) {
      std::filesystem::current_path(std::filesystem::absolute(shell::pathOf(chosen)).parent_path());
    }
    return 1;
  }
  void showMessage(std::string_view message, std::string_view title) override {
    messages.push_back(std::string(title) + "|" + std::string(message));
  }
  void waitForKey() override { ++keyWaits; }
  void sleepMilliseconds(std::int32_t duration) override {
    sleeps.push_back(duration);
    milliseconds += duration;
  }
  std::int64_t calendarSeconds() override { return seconds; }
  std::int64_t millisecondsSinceStart() override { return milliseconds; }
  shell::LocalDateTime localDateTime() override { return now; }
};

}  // namespace alocare::testing
