/*
 * Draws up to three allocation passes for a group and writes each pass's rows to io.file1 as soon
 * as it is drawn. A group needing more than three passes is refused before anything is drawn. Pass
 * 1's problems are marked taken before the unallocated list is written. The duplicate lists are
 * written only after every pass.
 */
#include "run/allocate_group.h"

#include <cstddef>

#include "allocation/passes.h"
#include "output/report.h"

namespace alocare::run {

void allocateGroup(RunState& run, text::Channels& io, shell::Shell& shell) {
  allocation::refuseGroupBeyondThreePasses(run.studentCount, {run.firstProblem, run.lastProblem});
  const allocation::PassSizes sizes = allocation::passSizes(run.studentCount, run.problemCount);
  allocation::Pass& pass1 = run.passes[0];
  allocation::Pass& pass2 = run.passes[1];
  allocation::Pass& pass3 = run.passes[2];
  pass1.count = sizes.pass1;
  pass2.count = sizes.pass2;
  pass3.count = sizes.pass3;
  // Rows are numbered on from pass to pass: with pass counts 30 and 30, pass 2 starts at row 31
  // and pass 3 at row 61.
  const std::int32_t pass2First = pass1.count + 1;
  const std::int32_t pass3First = pass1.count + pass2.count + 1;

  allocation::drawPass(run, io, shell, pass1);
  output::writeRows(run, io.file1, 1, pass1.problems);
  for (const std::int32_t problem : pass1.problems) {
    // problemTaken is indexed from firstProblem: with firstProblem 100, problem 105 marks entry 5.
    run.problemTaken[static_cast<std::size_t>(problem - run.firstProblem)] = true;
  }

  // With more students than problems, neither line is written.
  if (run.studentCount < run.problemCount) {
    output::writeUnallocatedList(io.file1, allocation::unallocatedProblems(run));
  } else if (run.studentCount == run.problemCount) {
    output::writeNoUnallocatedProblems(io.file1);
  }

  if (pass2.count > 0) {
    allocation::drawPass(run, io, shell, pass2);
    output::writeRows(run, io.file1, pass2First, pass2.problems);
  }
  if (pass3.count > 0) {
    allocation::drawPass(run, io, shell, pass3);
    output::writeRows(run, io.file1, pass3First, pass3.problems);
  }

  // Each later pass is checked against the pass before it, with each list's first row number
  // passed along.
  if (pass2.count > 0) {
    output::writeDuplicateHeading(io.file1);
    output::writeDuplicateList(
        io.file1, allocation::findDuplicates(pass1.problems, 1, pass2.problems, pass2First));
    if (pass3.count > 0) {
      output::writeDuplicateListGap(io.file1);
      output::writeDuplicateList(io.file1, allocation::findDuplicates(
                                               pass2.problems, pass2First, pass3.problems,
                                               pass3First));
    }
  }
}

}  // namespace alocare::run
