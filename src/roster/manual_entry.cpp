#include "roster/manual_entry.h"

#include <string>
#include <string_view>

#include "roster/group_texts.h"
#include "text/layout.h"
#include "text/list_directed.h"
#include "text/record_io.h"

namespace alocare::roster {

namespace {

constexpr std::string_view kGroupPrompt = " Grupa: ";
constexpr std::string_view kStudentCountPrompt = " Numar studenti: ";

}  // namespace

void enterGroupManually(run::RunState& run, text::Channels& io) {
  run.hasGroupFile = false;
  run.groupHeadingLength = 0;
  run.groupDigitsStart = 0;
  run.studentNames.clear();

  text::write(io.console, text::layout("(A, $)"), {kGroupPrompt});
  text::readListDirected(io.console, {run.groupText});
  takeGroupText(run);
  // The number is read back from the answer as typed; an error names the console line that
  // held it, which is where the user can see the bad characters.
  text::readFromText(run.groupText.view(), text::layout("(I4)"), {run.groupNumber},
                     text::placeOf(io.console));

  text::write(io.console, text::layout("(A, $)"), {kStudentCountPrompt});
  text::readListDirected(io.console, {run.studentCount});
}

}  // namespace alocare::roster
