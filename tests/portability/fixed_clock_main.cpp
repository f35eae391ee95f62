// alocare_fixed_clock: the program's run with its real console, files, chooser and message
// box, but with a fixed clock: the calendar seconds and the milliseconds since the start are
// given on the command line, the pauses only advance the milliseconds, and the local date and
// time is that of the scripted test shell. Every build of the portability matrix runs it, so
// that new allocations, whose seeds come from the clock, can be compared byte for byte. A
// test program only: the shipped alocare takes no such options.
//
//   alocare_fixed_clock SECONDS MILLISECONDS
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "run/run_sequence.h"
#include "run/run_state.h"
#include "shell/files.h"
#include "shell/shell.h"
#include "support/scripted_shell.h"
#include "text/channel.h"
#include "text/error_stop.h"

namespace {

// The scripted shell's clock, sleep and date; the system shell's chooser, message box and key
// wait.
class FixedClockShell : public alocare::testing::ScriptedShell {
 public:
  explicit FixedClockShell(alocare::text::Channel& console)
      : system_(alocare::shell::makeSystemShell(console)) {}

  std::int32_t chooseFile(const alocare::text::FixedText<80>& title,
                          alocare::shell::PathText& path) override {
    return system_->chooseFile(title, path);
  }
  void showMessage(std::string_view message, std::string_view title) override {
    system_->showMessage(message, title);
  }
  void waitForKey() override { system_->waitForKey(); }

 private:
  std::unique_ptr<alocare::shell::Shell> system_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: alocare_fixed_clock SECONDS MILLISECONDS\n", stderr);
    return 2;
  }
  alocare::shell::flushDenormalsToZero();
  alocare::text::Channels io;
  io.console = alocare::text::makeConsole(stdin, stdout, !alocare::shell::isTerminal(stdin));
  FixedClockShell shell(io.console);
  shell.seconds = std::strtoll(argv[1], nullptr, 10);
  shell.milliseconds = std::strtoll(argv[2], nullptr, 10);
  alocare::run::RunState run;
  try {
    return alocare::run::runAllocation(run, io, shell);
  } catch (const alocare::text::ErrorStop& stop) {
    std::fflush(stdout);
    std::fprintf(stderr, "alocare: %s\n", stop.what());
    return alocare::text::kErrorStopStatus;
  }
}
