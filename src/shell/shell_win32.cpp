// The shell on Windows: the common open-file dialog, the message box and a key wait on the
// console input. When the console input is redirected (a scripted run), the chooser and the
// message box are the console ones and the key wait returns at once, so that a scripted run
// reads and writes the same on every platform.
#include "shell/shell.h"

#include <chrono>
#include <ctime>
#include <string>

#include <io.h>
#include <windows.h>

#include <commdlg.h>

#include "shell/console_chooser.h"
#include "shell/console_message.h"
#include "shell/files.h"
#include "shell/open_file_record_win32.h"

namespace alocare::shell {

namespace {

// The size of the buffer GetCurrentDirectoryA is given for the dialog's initial folder.
constexpr DWORD kDirectoryBufferSize = 260;

// The console input handle behind `input`; nullptr when `input` is not a console (a file or
// a pipe), and then nothing can be waited on there.
HANDLE consoleInputOf(std::FILE* input) {
  if (!isTerminal(input)) return nullptr;
  return reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(input)));
}

// Blocks until a key-down event is waiting in the console input `input`, and leaves it there.
// Other events (key releases, focus, mouse, window size) are taken out as they come, or the
// handle would stay signalled and the wait would spin on them; the release of the Enter that
// answered the last question is one of them.
void waitForKeyDown(HANDLE input) {
  while (::WaitForSingleObject(input, INFINITE) == WAIT_OBJECT_0) {
    INPUT_RECORD event;
    DWORD count = 0;
    if (::PeekConsoleInputA(input, &event, 1, &count) == 0) return;
    if (count == 0) continue;
    if (event.EventType == KEY_EVENT && event.Event.KeyEvent.bKeyDown) return;
    if (::ReadConsoleInputA(input, &event, 1, &count) == 0) return;
  }
}

class Win32Shell : public Shell {
 public:
  explicit Win32Shell(text::Channel& console)
      : console_(console), start_(std::chrono::steady_clock::now()) {}

  std::int32_t chooseFile(const text::FixedText<80>& title,
                          text::FixedText<260>& path) override {
    if (consoleInputOf(console_.input) == nullptr) {
      return chooseFileAtConsole(console_, title, path);
    }
    // What the console said before the dialog must be readable while it is open.
    text::flush(console_);
    char directory[kDirectoryBufferSize];
    const DWORD length = ::GetCurrentDirectoryA(kDirectoryBufferSize, directory);
    // A length of the buffer's size or more is the size a longer directory would need; the
    // buffer then holds nothing usable.
    const std::string_view current =
        length > 0 && length < kDirectoryBufferSize ? std::string_view(directory, length)
                                                    : std::string_view();
    OPENFILENAMEA record;
    fillOpenFileRecord(title, path, current, inputs_, record);
    return static_cast<std::int32_t>(::GetOpenFileNameA(&record));
  }

  void showMessage(std::string_view message, std::string_view title) override {
    if (consoleInputOf(console_.input) == nullptr) {
      showMessageAtConsole(console_, message, title);
      return;
    }
    text::flush(console_);
    const std::string messageText(message);
    const std::string titleText(title);
    ::MessageBoxA(nullptr, messageText.c_str(), titleText.c_str(), MB_OK | MB_ICONHAND);
  }

  void waitForKey() override {
    // Whatever asked for the key must be on the screen first.
    text::flush(console_);
    if (const HANDLE input = consoleInputOf(console_.input); input != nullptr) {
      waitForKeyDown(input);
    }
  }

  void sleepMilliseconds(std::int32_t milliseconds) override {
    ::Sleep(static_cast<DWORD>(milliseconds));
  }

  std::int64_t calendarSeconds() override { return static_cast<std::int64_t>(std::time(nullptr)); }

  std::int64_t millisecondsSinceStart() override {
    // steady_clock rests on the performance counter, finer than the tick count's 10 to 16 ms,
    // so that the milliseconds the generator is seeded with are all reachable.
    const auto elapsed = std::chrono::steady_clock::now() - start_;
    return std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
  }

  LocalDateTime localDateTime() override {
    SYSTEMTIME local;
    ::GetLocalTime(&local);
    return {local.wYear, local.wMonth,  local.wDay,
            local.wHour, local.wMinute, local.wSecond};
  }

 private:
  text::Channel& console_;
  const std::chrono::steady_clock::time_point start_;
  // The dialog's texts, kept with the shell between the calls and rebuilt by each.
  OpenFileInputs inputs_;
};

}  // namespace

std::unique_ptr<Shell> makeSystemShell(text::Channel& console) {
  return std::make_unique<Win32Shell>(console);
}

}  // namespace alocare::shell
