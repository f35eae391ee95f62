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
    "  --help     arata acest text\n"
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

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments = alocare::shell::programArguments(argc, argv);
  if (!arguments.empty()) {
    const std::string& first = arguments.front();
    if (arguments.size() == 1 && first == "--help") {
      std::fputs(kUsage, stdout);
      return alocare::text::kNormalEndStatus;
    }
    if (arguments.size() == 1 && first == "--version") {
      std::fputs("alocare " ALOCARE_VERSION "\nLicenta MIT\n", stdout);
      return alocare::text::kNormalEndStatus;
    }
    if (first == "--verify") {
      alocare::shell::flushDenormalsToZero();
      std::vector<char*> verifyArguments;
      for (std::size_t i = 1; i < arguments.size(); ++i) {
        verifyArguments.push_back(const_cast<char*>(arguments[i].c_str()));
      }
      try {
        return alocare::run::runVerifyCommand(verifyArguments, stdout, stderr);
      } catch (const alocare::text::ErrorStop& stop) {
        std::fflush(stdout);
        std::fprintf(stderr, "alocare: %s\n", stop.what());
        return alocare::run::kVerifyUnreadableStatus;
      }
    }
    std::fprintf(stderr, "alocare: argument necunoscut '%s' (vezi alocare --help)\n",
                 first.c_str());
    return alocare::text::kUsageStatus;
  }

  alocare::shell::flushDenormalsToZero();
  alocare::text::Channels io;
  io.console = alocare::text::makeConsole(stdin, stdout, !alocare::shell::isTerminal(stdin),
                                         alocare::shell::consoleDeviceOf(stdin, stdout));
  const std::unique_ptr<alocare::shell::Shell> shell = alocare::shell::makeSystemShell(io.console);
  alocare::run::RunState run;
  try {
    return alocare::run::runAllocation(run, io, *shell);
  } catch (const alocare::text::ErrorStop& stop) {
    std::fflush(stdout);
    // The message may name a file in the program's text: a real console is given it converted.
    const std::string report = std::string("alocare: ") + stop.what() + "\n";
    const alocare::text::ConsoleDevice errors = alocare::shell::consoleDeviceOf(nullptr, stderr);
    if (errors.write == nullptr || !errors.write(stderr, report)) {
      std::fputs(report.c_str(), stderr);
    }
    // The channels of `io` close the files as they stand when main returns.
    return alocare::text::kErrorStopStatus;
  }
}
