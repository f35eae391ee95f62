// The shell: what the window system and the operating system give the run, behind one small
// interface, so that the rest of the program builds and runs on every platform. A POSIX and a
// Win32 implementation exist (shell_posix.cpp, shell_win32.cpp); tests put a scripted stand-in
// in their place. The file-system services are free functions in files.h.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string_view>

#include "text/channel.h"
#include "text/fixed_text.h"

namespace alocare::shell {

// A path as the file chooser returns it: up to 260 characters of Windows (MAX_PATH, its NUL
// included), counted in UTF-16 units as Windows counts them, kept in UTF-8, where one unit
// takes at most three bytes (a pair of surrogates, four bytes for two units).
inline constexpr std::int32_t kPathCharacters = 260;
inline constexpr std::int32_t kPathBytes = 3 * kPathCharacters;
using PathText = text::FixedText<kPathBytes>;

// A path field that holds no characters yet: the chooser then proposes no file name.
inline PathText emptyPath() {
  PathText path;
  path.chars.fill('\0');
  return path;
}

// The local calendar date and clock time.
struct LocalDateTime {
  std::int32_t year = 0;
  std::int32_t month = 0;   // 1 to 12
  std::int32_t day = 0;     // 1 to 31
  std::int32_t hour = 0;    // 0 to 23
  std::int32_t minute = 0;
  std::int32_t second = 0;
};

class Shell {
 public:
  virtual ~Shell() = default;

  // Shows the file chooser titled by `title` (its characters up to the first NUL byte).
  // Returns 0 when no file was chosen (cancelled, closed, failed); otherwise a status other
  // than 0, with the chosen path stored in `path` as a NUL-terminated text. `path` is not
  // cleared when nothing is chosen.
  virtual std::int32_t chooseFile(const text::FixedText<80>& title,
                                  PathText& path) = 0;

  // Shows `message` (lines separated by '\n') under `title` with an OK button and the stop
  // icon; returns when the user has closed it.
  virtual void showMessage(std::string_view message, std::string_view title) = 0;

  // Returns when a keystroke is waiting in the console input (at once when the input is not
  // an interactive console).
  virtual void waitForKey() = 0;

  virtual void sleepMilliseconds(std::int32_t milliseconds) = 0;

  // Whole seconds since 1970-01-01 00:00:00 UTC.
  virtual std::int64_t calendarSeconds() = 0;

  // Milliseconds of wall-clock time since the program started.
  virtual std::int64_t millisecondsSinceStart() = 0;

  virtual LocalDateTime localDateTime() = 0;
};

// The platform's shell. Its console chooser and message box talk through `console`, which
// must outlive it.
std::unique_ptr<Shell> makeSystemShell(text::Channel& console);

// The device of a console over `input` and `output` (either may be nullptr): on Windows, for
// each of the two that is a real console, the member that writes it or reads it in UTF-16, the
// program's text converted from UTF-8, or from code page 1250 where it is not well-formed
// UTF-8, and typed text handed back as UTF-8. A redirected stream, and every stream on other
// platforms (whose terminals take UTF-8 bytes as they are), gets none: its bytes pass as they
// are.
text::ConsoleDevice consoleDeviceOf(std::FILE* input, std::FILE* output);

// Writes the program's text `bytes` to `stream` as the console device of `stream` shows it (on
// a real Windows console in UTF-16), otherwise as the bytes they are. False when the write
// fails. For the texts written outside the console channel: the usage, the version, the
// verdict of a check and the messages of main.
bool writeText(std::FILE* stream, std::string_view bytes);

// True when the console window belongs to this program alone and closes when it ends: on
// Windows, no other process is attached to it, as after a double click on the program. A
// message must then wait for a key, or it vanishes with the window. False on other platforms,
// whose terminals outlive the program, and without a console.
bool consoleWindowIsOwn();

}  // namespace alocare::shell
