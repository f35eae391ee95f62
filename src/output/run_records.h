// What the output writers read of a run: the roster, the task, the passes and the output
// names, each owned by its own subsystem and held together by the run. RunRecords reads them
// all; WritableRunRecords may also set the output names (the result file's name and path, the
// report's date and time). Both take any record that holds the four, so the run hands its whole
// state and a test a state of its own.
#pragma once

#include <concepts>
#include <type_traits>

#include "allocation/pass_record.h"
#include "allocation/task.h"
#include "output/output_names.h"
#include "roster/roster.h"

namespace alocare::output {

template <typename Names>
struct RecordsOf {
  const roster::Roster& roster;
  const allocation::Task& task;
  const allocation::Passes& passes;
  Names& names;

  // From a run state, or a test's own composition of the four records; a temporary one lives
  // until the end of the call it is passed to.
  template <typename Run>
    requires std::derived_from<std::remove_cvref_t<Run>, roster::Roster>
  RecordsOf(Run&& run)  // NOLINT(google-explicit-constructor): the run converts where it is passed
      : roster(run), task(run), passes(run.passes), names(run) {}

  // The writable records read as read-only ones.
  template <typename Other>
  RecordsOf(const RecordsOf<Other>& other)  // NOLINT(google-explicit-constructor)
      : roster(other.roster), task(other.task), passes(other.passes), names(other.names) {}
};

using RunRecords = RecordsOf<const OutputNames>;
using WritableRunRecords = RecordsOf<OutputNames>;

}  // namespace alocare::output
