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

void enterGroupManually(Roster& group, text::Channels& io) {
  group.hasGroupFile = false;
  group.groupHeadingLength = 0;
  group.groupDigitsStart = 0;
  group.studentNames.clear();

  text::write(io.console, text::layout("(A, $)"), {kGroupPrompt});
  text::readListDirected(io.console, {group.groupText});
  takeGroupText(group);
  // The number is read back from the answer as typed; an error names the console line that
  // held it, which is where the user can see the bad characters.
  text::readFromText(group.groupText.view(), text::layout("(I4)"), {group.groupNumber},
                     text::placeOf(io.console));

  text::write(io.console, text::layout("(A, $)"), {kStudentCountPrompt});
  text::readListDirected(io.console, {group.studentCount});
}

}  // namespace alocare::roster
