/*
 * Puts the run's questions to the console and checks the answers before any file is created.
 * askTaskQuestions reads the examination number, the set number and the range into run, refuses
 * each unworkable answer by throwing, and derives the problem count only once all checks pass.
 * askAllocationMode reads a single character and, on a re-allocation, opens the chosen seed file
 * on io.file2. The other functions write the group-number echo, the closing lines and the final
 * key wait, so a caller that reaches its next step knows every answer held.
 */
#include "run/console_dialogue.h"

#include <cstdint>
#include <string>

#include "allocation/passes.h"
#include "shell/open_existing.h"
#include "shell/shell.h"
#include "text/digit_count.h"
#include "text/error_stop.h"
#include "text/layout.h"
#include "text/list_directed.h"
#include "text/record_io.h"

namespace alocare::run {

namespace {

constexpr const char* kExamQuestion = " Problema_de_Examen nr. (1 sau 2): ";
constexpr const char* kSetQuestion = " SET de Probleme nr.: ";
constexpr const char* kRangeQuestion = " Numar_Start_Problema, Numar_End_Problema: ";
constexpr const char* kModeQuestion = " Noua alocare (char#R,r) sau re-alocare(R,r): ";
constexpr const char* kSeedDialogTitle = "Selecteza Fisierul Seed";
constexpr const char* kGroupNumberLabel = "Numar_Grupa: ";
constexpr const char* kOutputFileLabel = " Fisier de iesire: ";
constexpr const char* kPressAnyKey = " Press any key";

// Refuses the answers that would make the run fail later, before any file exists.
void refuseUnworkableTask(const RunState& run) {
  // Checked before the pass check below, so refuseGroupBeyondThreePasses only ever sees a range
  // whose first problem is not above its last; for example, the answers 10 and 5 stop here.
  if (run.firstProblem > run.lastProblem) {
    text::throwRefusal("Interval refuzat", "prima problema (" + std::to_string(run.firstProblem) +
                                               ") este mai mare decat ultima (" +
                                               std::to_string(run.lastProblem) + ")");
  }
  // Also checked before the pass check, which therefore only ever sees a count of 0 or more.
  if (run.studentCount < 0) {
    text::throwRefusal("Grupa refuzata", "numarul de studenti (" +
                                             std::to_string(run.studentCount) +
                                             ") nu poate fi negativ");
  }
  allocation::refuseGroupBeyondThreePasses(run.studentCount, {run.firstProblem, run.lastProblem});
}

}  // namespace

void askTaskQuestions(RunState& run, text::Channels& io) {
  text::write(io.console, text::layout("(A, $)"), {kExamQuestion});
  text::readListDirected(io.console, {run.examNumber});
  // The digit is formatted before the check below: a number outside 0 to 9 does not fit the
  // one-column I1 edit, and the '*' written in its place is the reason such numbers are refused.
  text::writeToText(run.examDigit, text::layout("(I1)"), {run.examNumber});
  if (run.examNumber < 0 || run.examNumber > 9) {
    // '*' would stand in the file names, which Windows refuses.
    text::throwRefusal("Numar refuzat", "problema de examen " + std::to_string(run.examNumber) +
                                            " nu este intre 0 si 9");
  }

  text::write(io.console, text::layout("(A, $)"), {kSetQuestion});
  text::readListDirected(io.console, {run.setNumber});

  text::write(io.console, text::layout("(A, $)"), {kRangeQuestion});
  text::readListDirected(io.console, {run.firstProblem, run.lastProblem});
  // Fills the digit counts, rangeText and rangeTextLength; for example, 1 and 100 give the
  // 5-character text "1-100".
  allocation::setRangeText(run, run.firstProblem, run.lastProblem);
  // The text must fit the file names; for example, 1 and 1000 give 6 characters and stop the run
  // here.
  if (run.rangeTextLength > allocation::kLongestRangeText) {
    text::throwOutputError({}, "intervalul " + std::to_string(run.firstProblem) + "-" +
                                   std::to_string(run.lastProblem) + " cere " +
                                   std::to_string(run.rangeTextLength) +
                                   " caractere; numele fisierelor au loc pentru cel mult 5 "
                                   "(de exemplu 1-100)");
  }
  // Runs only once the range text is known to fit, and setProblemCount runs only after every
  // refusal, so a refused task never reaches the problem count.
  refuseUnworkableTask(run);
  allocation::setProblemCount(run);
}

void askAllocationMode(RunState& run, text::Channels& io, shell::Shell& shell) {
  text::write(io.console, text::layout("(/, A, $)"), {kModeQuestion});
  text::FixedText<1> allocationAnswer;
  text::read(io.console, text::layout("(A1)"), {allocationAnswer});
  // Only the answers "R" and "r" select a re-allocation; any other character, a blank included,
  // means a new allocation.
  run.newAllocation = !(allocationAnswer.view() == "R" || allocationAnswer.view() == "r");
  if (run.newAllocation) return;
  // The chooser shows this title, stored in the run's own fixed text.
  text::storeCString(run.dialogTitle.span(), kSeedDialogTitle);
  shell.chooseFile(run.dialogTitle, run.seedFileName);  // a cancelled chooser fails the open
  // The seed groups in this file are read later, by the draws, from io.file2.
  shell::openExistingOrStop(io.file2, text::fileNameOf(run.seedFileName.view()));
}

void echoGroupNumber(const RunState& run, text::Channels& io) {
  text::writeListDirected(io.console, {kGroupNumberLabel, run.groupNumber});
}

void writeClosingLines(const RunState& run, text::Channels& io) {
  text::write(io.console, text::layout("(/, A, TR3, A)"), {run.dateText, run.timeText});
  text::write(io.console, text::layout("(/, A, A)"), {kOutputFileLabel, run.resultFileName});
}

void endRun(text::Channels& io, shell::Shell& shell) {
  text::writeListDirected(io.console, {kPressAnyKey});
  // Flushed so that the prompt is on screen before the program waits for the key.
  text::flush(io.console);
  shell.waitForKey();
}

}  // namespace alocare::run
