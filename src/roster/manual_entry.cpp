#include "roster/manual_entry.h"

#include <string>
#include <string_view>

#include "roster/letters.h"
#include "roster/text_encoding.h"

#include "text/layout.h"
#include "text/list_directed.h"
#include "text/record_io.h"

namespace alocare::roster {

namespace {

constexpr std::string_view kGroupPrompt = " Grupa: ";
constexpr std::string_view kStudentCountPrompt = " Numar studenti: ";

// Cuts the answer to its first 10 columns: characters when it is UTF-8 (a console in UTF-8,
// or the Windows console as the shell hands its text on), bytes otherwise. The read keeps as
// many bytes as groupText holds, so a longer answer may end there in part of a character,
// which does not make it any less UTF-8.
void keepTenColumns(text::FixedText<run::kGroupTextBytes>& groupText) {
  const std::string_view typed = text::trimmed(groupText.view());
  std::string_view whole = typed;
  while (!whole.empty() && isContinuationByte(whole.back())) whole.remove_suffix(1);
  if (!whole.empty() && static_cast<unsigned char>(whole.back()) >= 0xC0) whole.remove_suffix(1);
  const bool utf8 = isWellFormedUtf8(typed) ||
                    (typed.size() == groupText.chars.size() && isWellFormedUtf8(whole));
  const std::string kept(typed.substr(0, bytesOfColumns(typed, run::kGroupTextColumns, utf8)));
  text::assign(groupText, kept);
}

}  // namespace

void enterGroupManually(run::RunState& run, text::Channels& io) {
  run.hasGroupFile = false;
  run.groupHeadingLength = 0;
  run.groupDigitsStart = 0;
  run.studentNames.clear();

  text::write(io.console, text::layout("(A, $)"), {kGroupPrompt});
  text::readListDirected(io.console, {run.groupText});
  keepTenColumns(run.groupText);
  run.groupTextLength = text::trimmedLength(run.groupText);
  // The number is read back from the answer as typed; an error names the console line that
  // held it, which is where the user can see the bad characters.
  text::readFromText(run.groupText.view(), text::layout("(I4)"), {run.groupNumber},
                     text::placeOf(io.console));

  text::write(io.console, text::layout("(A, $)"), {kStudentCountPrompt});
  text::readListDirected(io.console, {run.studentCount});
}

}  // namespace alocare::roster
