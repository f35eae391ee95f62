// The shell of the WebAssembly build, in which the page runs the check of a result file: there
// is no file chooser (the page hands the files over itself, held_files.h), no key to wait for,
// and no clock, so the date is a fixed one; a message goes to the console channel, which the
// page shows as text.
#include "shell/console_message.h"
#include "shell/shell.h"

namespace alocare::shell {

namespace {

class WebShell : public Shell {
 public:
  explicit WebShell(text::Channel& console) : console_(console) {}

  std::int32_t chooseFile(const text::FixedText<80>&, PathText&) override {
    return 0;
  }

  void showMessage(std::string_view message, std::string_view title) override {
    showMessageAtConsole(console_, message, title);
  }

  void waitForKey() override {}
  void sleepMilliseconds(std::int32_t) override {}
  std::int64_t calendarSeconds() override { return 0; }
  std::int64_t millisecondsSinceStart() override { return 0; }
  LocalDateTime localDateTime() override { return {2000, 1, 1, 0, 0, 0}; }

 private:
  text::Channel& console_;
};

}  // namespace

std::unique_ptr<Shell> makeSystemShell(text::Channel& console) {
  return std::make_unique<WebShell>(console);
}

text::ConsoleDevice consoleDeviceOf(std::FILE*, std::FILE*) { return {}; }

// The page reads what the check writes as bytes: no console converts them.
bool writeText(std::FILE* stream, std::string_view bytes) {
  return std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
}

bool consoleWindowIsOwn() { return false; }

}  // namespace alocare::shell
