// The watch on an unfinished result file (interruption.h) on POSIX systems: handlers of the
// signals that end a console program, which remove the file with unlink and write the message
// with write (both safe in a handler), then end the process by the same signal, so that the
// caller sees the status it expects (130 for Ctrl-C).
#include "shell/interruption.h"

#include <algorithm>
#include <array>
#include <csignal>
#include <cstring>

#include <unistd.h>

namespace alocare::shell {

namespace {

constexpr std::array<int, 4> kSignals = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

// What the handler needs, kept where it can be read without allocating: the file's name and
// the message, each NUL-terminated. A name is at most 259 bytes; the room is ample.
constexpr std::size_t kRoom = 4096;
char watchedName[kRoom];
char interruptionMessage[kRoom];
std::size_t interruptionMessageLength = 0;
volatile std::sig_atomic_t watching = 0;

std::array<struct sigaction, kSignals.size()> previousActions;
bool handlersInstalled = false;

extern "C" void onInterruption(int signalNumber) {
  if (watching != 0) {
    watching = 0;
    if (::unlink(watchedName) == 0) {
      const ssize_t written = ::write(STDERR_FILENO, interruptionMessage, interruptionMessageLength);
      static_cast<void>(written);  // nothing more can be done about a failed message here
    }
  }
  // The signal is blocked while its handler runs: raised again with its own action, it ends
  // the process as soon as the handler returns.
  ::signal(signalNumber, SIG_DFL);
  ::raise(signalNumber);
}

void restoreHandlers() {
  if (!handlersInstalled) return;
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    ::sigaction(kSignals[i], &previousActions[i], nullptr);
  }
  handlersInstalled = false;
}

}  // namespace

void watchUnfinishedFile(const std::string& name, const std::string& interruptedMessage) {
  watching = 0;
  if (name.size() >= kRoom) return;  // no result file name is that long
  std::memcpy(watchedName, name.c_str(), name.size() + 1);
  interruptionMessageLength = std::min(interruptedMessage.size(), kRoom - 1);
  std::memcpy(interruptionMessage, interruptedMessage.data(), interruptionMessageLength);
  if (!handlersInstalled) {
    struct sigaction action {};
    action.sa_handler = onInterruption;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
      ::sigaction(kSignals[i], &action, &previousActions[i]);
    }
    handlersInstalled = true;
  }
  watching = 1;
}

void keepUnfinishedFile() {
  watching = 0;
  restoreHandlers();
}

UnfinishedFile removeUnfinishedFile() {
  const bool watched = watching != 0;
  keepUnfinishedFile();
  if (!watched) return {};
  return {watchedName, ::unlink(watchedName) == 0};
}

}  // namespace alocare::shell
