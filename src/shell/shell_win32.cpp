// The shell on Windows: the common open-file dialog, the message box and a key wait on the
// console input, all through the wide-character calls. When the console input is redirected
// (a scripted run), the chooser and the message box are the console ones and the key wait
// returns at once, so that a scripted run reads and writes the same on every platform.
// A real console is written and read in UTF-16, so that its text keeps its diacritics whatever
// the console's code page; redirected input and output keep their bytes.
#include "shell/shell.h"

#include <algorithm>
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
#include "shell/wide_text_win32.h"

namespace alocare::shell {

namespace {

// The size of the buffer GetCurrentDirectoryW is given for the dialog's initial folder.
constexpr DWORD kDirectoryBufferSize = 260;

// The console handle behind `stream`; nullptr when `stream` is not a console (a file or a
// pipe), and then nothing can be waited on there, and its bytes are not converted.
HANDLE consoleHandleOf(std::FILE* stream) {
  if (!isTerminal(stream)) return nullptr;
  return reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(stream)));
}

// The characters one console read or write is given at most.
constexpr DWORD kConsoleChunk = 4096;

// Shows the program's text `bytes` on the console behind `output` in UTF-16.
bool writeToConsole(std::FILE* output, std::string_view bytes) {
  // Whatever went through the C stream before must come first.
  if (std::fflush(output) != 0) return false;
  const HANDLE handle = consoleHandleOf(output);
  if (handle == nullptr) return false;
  const std::wstring text = wideTextOf(bytes);
  for (std::size_t done = 0; done < text.size();) {
    const DWORD chunk =
        static_cast<DWORD>(std::min<std::size_t>(text.size() - done, kConsoleChunk));
    DWORD written = 0;
    if (::WriteConsoleW(handle, text.data() + done, chunk, &written, nullptr) == 0 ||
        written == 0) {
      return false;
    }
    done += written;
  }
  return true;
}

// Reads one line typed at the console behind `input` in UTF-16 and stores it as UTF-8, without
// its CR LF. A line that begins with Ctrl-Z is the end of the input, as the C library reads a
// console.
bool readConsoleLine(std::FILE* input, std::string& line) {
  const HANDLE handle = consoleHandleOf(input);
  if (handle == nullptr) return false;
  // A line longer than one read comes in several; a character outside the basic plane may be
  // split between two reads, so the line is converted whole.
  std::wstring typed;
  while (typed.empty() || typed.back() != L'\n') {
    wchar_t chunk[kConsoleChunk];
    DWORD count = 0;
    if (::ReadConsoleW(handle, chunk, kConsoleChunk, &count, nullptr) == 0 || count == 0) {
      if (typed.empty()) return false;
      break;
    }
    typed.append(chunk, count);
  }
  if (typed.front() == L'\x1a') return false;
  while (!typed.empty() && (typed.back() == L'\n' || typed.back() == L'\r')) typed.pop_back();
  line = utf8TextOf(typed);
  return true;
}

// Blocks until a key-down event is waiting in the console input `input`, then empties the
// input, so that the key does not stay behind for the command prompt that started the program
// (run from cmd, a "q" at the wait would otherwise begin its next command line). Other events
// (key releases, focus, mouse, window size) are taken out as they come, or the handle would
// stay signalled and the wait would spin on them; the release of the Enter that answered the
// last question is one of them.
void waitForKeyDown(HANDLE input) {
  while (::WaitForSingleObject(input, INFINITE) == WAIT_OBJECT_0) {
    INPUT_RECORD event;
    DWORD count = 0;
    if (::PeekConsoleInputW(input, &event, 1, &count) == 0) return;
    if (count == 0) continue;
    if (event.EventType == KEY_EVENT && event.Event.KeyEvent.bKeyDown) break;
    if (::ReadConsoleInputW(input, &event, 1, &count) == 0) return;
  }
  ::FlushConsoleInputBuffer(input);
}

class Win32Shell : public Shell {
 public:
  explicit Win32Shell(text::Channel& console)
      : console_(console), start_(std::chrono::steady_clock::now()) {}

  std::int32_t chooseFile(const text::FixedText<80>& title,
                          PathText& path) override {
    if (consoleHandleOf(console_.inputStream()) == nullptr) {
      return chooseFileAtConsole(console_, title, path);
    }
    // What the console said before the dialog must be readable while it is open.
    text::flush(console_);
    wchar_t directory[kDirectoryBufferSize];
    const DWORD length = ::GetCurrentDirectoryW(kDirectoryBufferSize, directory);
    // A length of the buffer's size or more is the size a longer directory would need; the
    // buffer then holds nothing usable.
    const std::wstring_view current =
        length > 0 && length < kDirectoryBufferSize ? std::wstring_view(directory, length)
                                                    : std::wstring_view();
    OPENFILENAMEW record;
    fillOpenFileRecord(title, path, current, inputs_, record);
    const BOOL chosen = ::GetOpenFileNameW(&record);
    if (chosen == 0) return 0;
    // Every path of the dialog's field fits the caller's field in UTF-8 (shell.h, PathText).
    return storeChosenPath(inputs_, path) ? static_cast<std::int32_t>(chosen) : 0;
  }

  void showMessage(std::string_view message, std::string_view title) override {
    if (consoleHandleOf(console_.inputStream()) == nullptr) {
      showMessageAtConsole(console_, message, title);
      return;
    }
    text::flush(console_);
    ::MessageBoxW(nullptr, wideTextOf(message).c_str(), wideTextOf(title).c_str(),
                  MB_OK | MB_ICONHAND);
  }

  void waitForKey() override {
    // Whatever asked for the key must be on the screen first.
    text::flush(console_);
    if (const HANDLE input = consoleHandleOf(console_.inputStream()); input != nullptr) {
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

text::ConsoleDevice consoleDeviceOf(std::FILE* input, std::FILE* output) {
  text::ConsoleDevice device;
  if (consoleHandleOf(output) != nullptr) device.write = writeToConsole;
  if (consoleHandleOf(input) != nullptr) device.readLine = readConsoleLine;
  return device;
}

bool writeText(std::FILE* stream, std::string_view bytes) {
  if (consoleHandleOf(stream) != nullptr) return writeToConsole(stream, bytes);
  return std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
}

bool consoleWindowIsOwn() {
  // Room for two: a second process (the command prompt that started this one) is all it takes.
  DWORD processes[2];
  return ::GetConsoleProcessList(processes, 2) == 1;
}

}  // namespace alocare::shell
