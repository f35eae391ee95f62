/*
 * Explains one student's problem by drawing that student's pass again. traceStudent finds the pass
 * that holds the student, resets the generator to the pass's kept seeds and redraws the whole pass
 * through drawPassNumbers, recording every real and every redraw. It then checks the result
 * against the stored problem, and traceText turns the trace into lines of text.
 */
#include "run/student_trace.h"

#include <cstdio>

#include "allocation/pass_draw.h"
#include "allocation/problem_mapping.h"
#include "text/error_stop.h"

namespace alocare::run {

namespace {

// A float with 9 significant digits, the precision that identifies a single-precision value.
std::string nineDigits(float value) {
  char text[32];
  // Nine significant digits, so two different single-precision values never print alike.
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

}  // namespace

StudentTrace traceStudent(const RunState& run, std::int32_t student) {
  StudentTrace trace;
  trace.student = student;
  // The pass of the student: the last pass that ran and starts at or before them.
  std::int32_t passFirst = 1;
  std::size_t index = 0;
  trace.pass = 1;
  trace.passFirst = 1;
  // passFirst adds up the counts of the earlier passes; for example, with counts 30 and 20,
  // student 35 lands in pass 2, which starts at 31. A pass with a count of 0 is never chosen.
  for (std::size_t later = 1; later < run.passes.size(); ++later) {
    passFirst += run.passes[later - 1].count;
    if (run.passes[later].count > 0 && student >= passFirst) {
      index = later;
      trace.pass = static_cast<std::int32_t>(later) + 1;
      trace.passFirst = passFirst;
    }
  }
  trace.seeds = run.passes[index].seeds;
  const std::vector<std::int32_t>* problems = &run.passes[index].problems;
  const auto passSize = static_cast<std::int32_t>(problems->size());
  trace.passLast = trace.passFirst + passSize - 1;
  // Counted from 0: in the example above, 35 - 31 gives 4.
  const std::int32_t position = student - trace.passFirst;
  const allocation::ProblemRange range{run.firstProblem, run.lastProblem};

  // The pass drawn again from its kept pair, through the run's own draw.
  allocation::setSeeds(trace.seeds);
  std::vector<std::int32_t> numbers(static_cast<std::size_t>(passSize));
  allocation::PassDraw account;
  allocation::drawPassNumbers(range, passSize, numbers, &account);
  trace.real = account.reals[static_cast<std::size_t>(position)];
  // The mapping of the first real, before any redraw; finalNumber below is what the pass ended
  // with.
  trace.number = allocation::mapToProblem(trace.real, passSize, range);
  for (const allocation::Redraw& redraw : account.redraws) {
    if (redraw.position == position) trace.redraws.push_back(redraw);
  }
  trace.finalNumber = numbers[static_cast<std::size_t>(position)];
  // A replay that disagrees with the stored problem is an internal error, not a difference to
  // report.
  if (trace.finalNumber != (*problems)[static_cast<std::size_t>(position)]) {
    text::throwInternalError("trecerea refacuta nu da problema din raport");
  }
  return trace;
}

std::string traceText(const StudentTrace& trace) {
  std::string text = "Studentul " + std::to_string(trace.student) + ": trecerea " +
                     std::to_string(trace.pass) + " (studentii " +
                     std::to_string(trace.passFirst) + "-" + std::to_string(trace.passLast) +
                     "), pozitia " + std::to_string(trace.student - trace.passFirst + 1) + ".\n";
  text += "Trecerea a pornit de la perechea de seminte " + std::to_string(trace.seeds[0]) + " " +
          std::to_string(trace.seeds[1]) + ".\n";
  text += "Numarul real tras: " + nineDigits(trace.real) + ", adica problema " +
          std::to_string(trace.number) + ".\n";
  for (const allocation::Redraw& redraw : trace.redraws) {
    text += "Problema se repeta, tras din nou: " + nineDigits(redraw.real) +
            ", adica problema " + std::to_string(redraw.number) + ".\n";
  }
  text += "Problema finala: " + std::to_string(trace.finalNumber) + ".\n";
  return text;
}

}  // namespace alocare::run
