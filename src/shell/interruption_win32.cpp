// The watch on an unfinished result file (interruption.h) on Windows: a console control
// handler, which the system runs on a thread of its own for Ctrl-C, Ctrl-Break and the closing
// of the console window. It removes the file (created with FILE_SHARE_DELETE, so that it can
// be removed while the run still holds it open: it goes when the process ends), writes the
// message and ends the process with the status the system's own handler gives.
#include "shell/interruption.h"

#include <windows.h>

#include "shell/wide_text_win32.h"

namespace alocare::shell {

namespace {

// The status the system's default handler ends a process with on Ctrl-C.
constexpr UINT kControlExitStatus = 0xC000013A;

// Set before the handler is registered and not changed while it is: the handler only reads.
std::wstring watchedName;
std::string watchedText;  // the name as the program gave it
std::string interruptionMessage;
volatile LONG watching = 0;
bool handlerRegistered = false;

BOOL WINAPI onControl(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT) {
    return FALSE;
  }
  if (::InterlockedExchange(&watching, 0) == 0) return FALSE;  // the system's handler decides
  if (::DeleteFileW(watchedName.c_str()) != 0) {
    DWORD written = 0;
    ::WriteFile(::GetStdHandle(STD_ERROR_HANDLE), interruptionMessage.data(),
                static_cast<DWORD>(interruptionMessage.size()), &written, nullptr);
  }
  // Ended at once, as the system would: the main thread may hold the C library's locks, and
  // the report it was writing must not reach the (removed) file.
  ::TerminateProcess(::GetCurrentProcess(), kControlExitStatus);
  return TRUE;
}

void unregisterHandler() {
  if (!handlerRegistered) return;
  ::SetConsoleCtrlHandler(onControl, FALSE);
  handlerRegistered = false;
}

}  // namespace

void watchUnfinishedFile(const std::string& name, const std::string& interruptedMessage) {
  ::InterlockedExchange(&watching, 0);
  unregisterHandler();
  watchedName = wideTextOf(name);
  watchedText = name;
  interruptionMessage = interruptedMessage;
  handlerRegistered = ::SetConsoleCtrlHandler(onControl, TRUE) != 0;
  ::InterlockedExchange(&watching, 1);
}

void keepUnfinishedFile() {
  ::InterlockedExchange(&watching, 0);
  unregisterHandler();
}

UnfinishedFile removeUnfinishedFile() {
  const bool watched = ::InterlockedExchange(&watching, 0) != 0;
  unregisterHandler();
  if (!watched) return {};
  return {watchedText, ::DeleteFileW(watchedName.c_str()) != 0};
}

}  // namespace alocare::shell
