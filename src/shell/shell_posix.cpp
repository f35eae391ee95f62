// The shell on POSIX systems: there is no window system to ask, so the file chooser and the
// message box are the console ones; the key wait switches the terminal to single keystrokes.
#include "shell/shell.h"

#include <cerrno>
#include <chrono>
#include <ctime>
#include <thread>

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "shell/console_chooser.h"
#include "shell/console_message.h"
#include "shell/files.h"

namespace alocare::shell {

namespace {

// Blocks until a keystroke is waiting on the terminal `descriptor`, then throws it away, so
// that it does not end up on the command line of the shell that started the program.
void waitForKeystroke(int descriptor) {
  termios saved;
  if (::tcgetattr(descriptor, &saved) != 0) return;
  // One keystroke at a time, not echoed. ISIG is cleared as well: Ctrl-C is then a key like
  // any other, and no signal can end the process with the terminal left in this mode.
  termios single = saved;
  single.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ISIG));
  single.c_cc[VMIN] = 1;
  single.c_cc[VTIME] = 0;
  if (::tcsetattr(descriptor, TCSANOW, &single) != 0) return;

  pollfd waiting{descriptor, POLLIN, 0};
  while (::poll(&waiting, 1, -1) < 0 && errno == EINTR) {
  }
  // All of it: a key such as an arrow sends several bytes.
  ::tcflush(descriptor, TCIFLUSH);
  ::tcsetattr(descriptor, TCSANOW, &saved);
}

class PosixShell : public Shell {
 public:
  explicit PosixShell(text::Channel& console)
      : console_(console), start_(std::chrono::steady_clock::now()) {}

  std::int32_t chooseFile(const text::FixedText<80>& title,
                          PathText& path) override {
    return chooseFileAtConsole(console_, title, path);
  }

  void showMessage(std::string_view message, std::string_view title) override {
    showMessageAtConsole(console_, message, title);
  }

  void waitForKey() override {
    // Whatever asked for the key must be on the screen first.
    text::flush(console_);
    if (!isTerminal(console_.inputStream())) return;
    waitForKeystroke(::fileno(console_.inputStream()));
  }

  void sleepMilliseconds(std::int32_t milliseconds) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }

  std::int64_t calendarSeconds() override { return static_cast<std::int64_t>(std::time(nullptr)); }

  std::int64_t millisecondsSinceStart() override {
    const auto elapsed = std::chrono::steady_clock::now() - start_;
    return std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
  }

  LocalDateTime localDateTime() override {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
  }

 private:
  text::Channel& console_;
  const std::chrono::steady_clock::time_point start_;
};

}  // namespace

std::unique_ptr<Shell> makeSystemShell(text::Channel& console) {
  return std::make_unique<PosixShell>(console);
}

text::ConsoleDevice consoleDeviceOf(std::FILE*, std::FILE*) { return {}; }

bool writeText(std::FILE* stream, std::string_view bytes) {
  return std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
}

bool consoleWindowIsOwn() { return false; }

}  // namespace alocare::shell
