// alocare: gives every student of a group one problem number drawn at random from a numbered
// range, writes the allocation to a read-only result file and records the generator seeds in a
// seed file, from which the same allocation can be produced again, bit for bit.
//
// main is the one place that catches the error stop (and memory that runs out, which ends the
// run the same way): it shows the message, closes the open files as they stand, removes a
// result file that the run created and did not finish, and ends the process with the error
// status. A failed write to standard output ends every command as an error stop. Every stop
// is reported the same way (stopOnError).
#include <cerrno>
#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "output/result_name.h"
#include "run/console_dialogue.h"
#include "run/run_sequence.h"
#include "run/run_state.h"
#include "run/verify.h"
#include "shell/files.h"
#include "shell/interruption.h"
#include "shell/shell.h"
#include "text/channel.h"
#include "text/error_stop.h"
#include "text/failure_reason.h"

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

// An allocation that fails even though every input is held to what a record may hold: the run
// stops as on any other error. Fixed, so that telling it needs no memory of its own.
constexpr const char* kOutOfMemory = "Eroare: memorie insuficienta.";

// How a run that stopped on an error ended, for the note on its removed result file.
constexpr std::string_view kErrorStopWhy = "rularea s-a oprit la eroare";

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

// Hands what a command wrote to standard output over to the system; a failed write is an
// output error. REQUIRES: errno was cleared before the command's first write.
void finishStandardOutput(bool written) {
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0 || !written) {
    alocare::text::throwOutputError(
        {"iesirea standard", 0},
        alocare::text::withReason("scrierea a esuat", errno,
                                  alocare::text::FileAction::kCreatingOrWriting));
  }
}

// The commands that only write a text: --help and --version.
int writeStandardOutput(std::string_view text) {
  errno = 0;
  finishStandardOutput(alocare::shell::writeText(stdout, text));
  return alocare::text::kNormalEndStatus;
}

int verify(const std::vector<std::string>& arguments) {
  std::vector<char*> verifyArguments;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    verifyArguments.push_back(const_cast<char*>(arguments[i].c_str()));
  }
  errno = 0;
  const int status = alocare::run::runVerifyCommand(verifyArguments, stdout, stderr);
  finishStandardOutput(true);
  return status;
}

// Runs `command`; an error stop, or memory that runs out, is reported and ends it with
// `errorStatus`, after `onStop` (which must not throw) has closed what it must and returned a
// last note, if any. In a console window of the program's own the report then waits for a key.
template <typename Command, typename OnStop>
int stopOnError(alocare::text::Channels& io, alocare::shell::Shell& shell, Command command,
                int errorStatus, OnStop onStop) {
  std::string report;
  try {
    return command();
  } catch (const alocare::text::ErrorStop& stop) {
    report = std::string("alocare: ") + stop.what() + "\n";
  } catch (const std::bad_alloc&) {
    // Told at once, before anything else needs memory.
    std::fflush(stdout);
    std::fputs("alocare: ", stderr);
    std::fputs(kOutOfMemory, stderr);
    std::fputs("\n", stderr);
  }
  const std::string note = onStop();
  if (!note.empty()) report += "alocare: " + note + "\n";
  if (!report.empty()) {
    std::fflush(stdout);
    // The message may name a file in the program's text: a real console is given it converted.
    alocare::shell::writeText(stderr, report);
  }
  holdOwnConsoleWindow(io, shell);
  return errorStatus;
}

std::string noNote() { return {}; }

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
    if (arguments.size() == 1 && (asksForHelp(first) || first == "--version")) {
      const std::string_view text =
          asksForHelp(first) ? kUsage : "alocare " ALOCARE_VERSION "\nLicenta MIT\n";
      return stopOnError(io, *shell, [&] { return writeStandardOutput(text); },
                         alocare::text::kErrorStopStatus, noNote);
    }
    if (first == "--verify") {
      return stopOnError(io, *shell, [&] { return verify(arguments); },
                         alocare::run::kVerifyUnreadableStatus, noNote);
    }
    // A file dropped on the program's icon arrives here, in a window of its own.
    alocare::shell::writeText(
        stderr, "alocare: argument necunoscut '" + first + "' (vezi alocare --help)\n");
    holdOwnConsoleWindow(io, *shell);
    return alocare::text::kUsageStatus;
  }

  alocare::run::RunState run;
  return stopOnError(
      io, *shell, [&] { return alocare::run::runAllocation(run, io, *shell); },
      alocare::text::kErrorStopStatus, [&] {
        // The files open now are closed as they stand; a result file this run created and
        // did not finish goes, since no seed file can replay it.
        io.file1 = alocare::text::Channel{};
        io.file2 = alocare::text::Channel{};
        const alocare::shell::UnfinishedFile result = alocare::shell::removeUnfinishedFile();
        return result.name.empty() ? std::string()
                                   : alocare::output::removedResultFileNote(
                                         alocare::text::fileNameOf(run.resultFileName.view()),
                                         kErrorStopWhy, result.removed);
      });
}
