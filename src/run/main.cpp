// alocare: gives every student of a group one problem number drawn at random from a numbered
// range, writes the allocation to a read-only result file and records the generator seeds in a
// seed file, from which the same allocation can be produced again, bit for bit.
//
// main is the one place that catches the error stop: it shows the message, lets the open files
// close as they stand and ends the process with the error status.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "run/console_dialogue.h"
#include "run/run_sequence.h"
#include "run/run_state.h"
#include "run/verify.h"
#include "shell/files.h"
#include "shell/shell.h"
#include "text/channel.h"
#include "text/error_stop.h"

#ifndef ALOCARE_VERSION
#define ALOCARE_VERSION "dev"
#endif

namespace {

constexpr const char* kUsage =
    "Utilizare: alocare\n"
    "           alocare --verify REZ [DAT] [--student N]\n"
    "\n"
    "Aloca fiecarui student al unei grupe un numar de problema ales aleator dintr-un interval\n"
    "si scrie alocarea intr-un fisier de rezultate (.rez, numai pentru citire) si semintele\n"
    "generatorului intr-un fisier seed (.dat), din care aceeasi alocare poate fi refacuta.\n"
    "Programul intreaba la consola tot ce ii trebuie; nu are alte argumente.\n"
    "\n"
    "  --help, /? arata acest text\n"
    "  --version  arata versiunea si licenta\n"
    "  --verify REZ [DAT]\n"
    "             verifica fisierul de rezultate REZ: reface trecerile din semintele fisierului\n"
    "             seed DAT (implicit cel numit dupa REZ, in acelasi dosar) si compara raportul\n"
    "             refacut cu REZ, octet cu octet, fara linia cu data; nu scrie nimic\n"
    "  --student N\n"
    "             (cu --verify) arata cum a primit studentul N problema sa\n"
    "\n"
    "Stari de iesire: 0 sfarsit normal (si la limita de 10 fisiere de rezultate),\n"
    "1 oprire la eroare (intrare, iesire sau raspuns refuzat), 2 argument necunoscut.\n"
    "Cu --verify: 0 corespunde, 3 nu corespunde, 4 un fisier nu poate fi citit (nu este\n"
    "un fisier de rezultate, fisierul seed lipseste sau are prea putine grupe), 2 argumente\n"
    "gresite.\n";

// True for the arguments that ask for the usage text: "--help", and "/?" as Windows programs
// take it.
bool asksForHelp(const std::string& argument) { return argument == "--help" || argument == "/?"; }

// When the console window is the program's own (started with a double click), it closes as the
// program ends: " Press any key" and the key wait, as at the end of a run, keep a message on
// the screen until the teacher has read it. A failure there changes nothing of the outcome.
void holdOwnConsoleWindow(alocare::text::Channels& io, alocare::shell::Shell& shell) {
  if (!alocare::shell::consoleWindowIsOwn()) return;
  try {
    alocare::run::endRun(io, shell);
  } catch (const alocare::text::ErrorStop&) {
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments = alocare::shell::programArguments(argc, argv);
  alocare::shell::flushDenormalsToZero();
  alocare::text::Channels io;
  io.console = alocare::text::makeConsole(stdin, stdout, !alocare::shell::isTerminal(stdin),
                                         alocare::shell::consoleDeviceOf(stdin, stdout));
  const std::unique_ptr<alocare::shell::Shell> shell = alocare::shell::makeSystemShell(io.console);
  if (!arguments.empty()) {
    const std::string& first = arguments.front();
    if (arguments.size() == 1 && asksForHelp(first)) {
      alocare::shell::writeText(stdout, kUsage);
      return alocare::text::kNormalEndStatus;
    }
    if (arguments.size() == 1 && first == "--version") {
      alocare::shell::writeText(stdout, "alocare " ALOCARE_VERSION "\nLicenta MIT\n");
      return alocare::text::kNormalEndStatus;
    }
    if (first == "--verify") {
      std::vector<char*> verifyArguments;
      for (std::size_t i = 1; i < arguments.size(); ++i) {
        verifyArguments.push_back(const_cast<char*>(arguments[i].c_str()));
      }
      try {
        return alocare::run::runVerifyCommand(verifyArguments, stdout, stderr);
      } catch (const alocare::text::ErrorStop& stop) {
        std::fflush(stdout);
        alocare::shell::writeText(stderr, std::string("alocare: ") + stop.what() + "\n");
        return alocare::run::kVerifyUnreadableStatus;
      }
    }
    // A file dropped on the program's icon arrives here, in a window of its own.
    alocare::shell::writeText(
        stderr, "alocare: argument necunoscut '" + first + "' (vezi alocare --help)\n");
    holdOwnConsoleWindow(io, *shell);
    return alocare::text::kUsageStatus;
  }

  alocare::run::RunState run;
  try {
    return alocare::run::runAllocation(run, io, *shell);
  } catch (const alocare::text::ErrorStop& stop) {
    std::fflush(stdout);
    // The message may name a file in the program's text: a real console is given it converted.
    alocare::shell::writeText(stderr, std::string("alocare: ") + stop.what() + "\n");
    holdOwnConsoleWindow(io, *shell);
    // The channels of `io` close the files as they stand when main returns.
    return alocare::text::kErrorStopStatus;
  }
}
