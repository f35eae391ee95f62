// The names of the run's two output files, side by side: the result file's name (what the file
// holds, with a counter that never replaces an earlier result), the seed file's name derived
// from it, and the pieces read back from a result file's name; and the result file's creation.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "run/run_state.h"
#include "text/channel.h"

namespace alocare::shell {
class Shell;
}

namespace alocare::output {

// Replaces every character that Windows refuses in a file name (< > : " / \ | ? * and bytes
// below 32) by '_', so that a group text can neither name another folder nor make a name that
// works on one system only. Other characters are kept.
std::string safeFileNameText(std::string_view text);

// The first name tried, as stored: "Probleme Examen Nr_<exam digit> (<range>) <group>.rez"
// ("... ) Grupa <group>.rez" after a manual entry), a NUL byte, then blanks. The name is
// UTF-8: a group text in code page 1250 is converted (roster::asUtf8), one in UTF-8 kept. A
// group text whose letters take so many bytes that the name, with a counter, would pass 255
// bytes keeps the characters that fit (an ASCII group line of 80 columns always fits).
text::FixedText<260> firstResultFileName(const run::RunState& run);

// Moves `name` on to the next counter name: a one-digit counter in square brackets goes before
// the first dot ("X[1].rez" ... "X[9].rez"). Returns false when the counter already reads 9
// (the limit). A character after the '[' that is neither a digit nor a blank is an input error.
bool advanceResultFileName(text::FixedText<260>& name);

// The line that tells what became of the run's unfinished result file `name`, `why` saying
// how the run stopped: "Fisierul de rezultate '<name>' a fost sters (<why>)." when `removed`,
// "Fisierul de rezultate '<name>' este neterminat si nu a putut fi sters (<why>)." otherwise;
// no line end.
std::string removedResultFileNote(const std::string& name, std::string_view why,
                                  bool removed = true);

// Finds the first free result file name and creates the file on io.file1, storing the name in
// run.resultFileName. The new file is watched (shell/interruption.h) until its seed file is in
// place: an error stop or an interruption of the run before then removes it. An earlier result is never replaced: the counter names are tried in turn
// and the first free one wins (a gap is filled again). The file is created in one step that
// fails on an existing file, so a name that another program takes between the test and the
// create is passed over as well. Returns false at the limit of ten files, after the message box
// was shown and closed; nothing is created then. A file that cannot be created for another
// reason is an error stop naming it.
bool createResultFile(run::RunState& run, text::Channels& io, shell::Shell& shell);

// Returns the seed file's name for the run's result file: "Seed_", examDigit, " (", the first
// rangeTextLength characters of rangeText, ") ", the group part, ".dat". The group part is the
// part of resultFileName (up to its first NUL byte) from its first capital 'G' up to its first
// '.', so that a counter such as "[1]" is kept; it is empty when that '.' comes before the G.
// A name without any capital G takes the part after the range's ") " up to the first '.'
// instead (a group line "3112 anul II" still names its seed file after the group).
std::string seedFileNameFor(const run::RunState& run);

// The same rule from its pieces alone: "Seed_", examDigit, " (", rangeText, ") ", the group
// part of resultName (a name without directory or NUL byte), ".dat". So the seed file of a
// result file found on disk is named without the run that wrote it.
std::string seedFileNameFrom(std::string_view examDigit, std::string_view rangeText,
                             std::string_view resultName);

// The examination digit and the range text that a result file's name holds.
struct ResultNameParts {
  std::string examDigit;  // one character
  std::string rangeText;  // "1-30", as the name shows it
};

// Returns the parts of `fileName` (no directory) when it has the shape the program gives:
// "Probleme Examen Nr_" + one character + " (" + range text + ") " + anything + ".rez", the
// range text being two integers joined by '-'; nothing otherwise.
std::optional<ResultNameParts> resultNameParts(std::string_view fileName);

}  // namespace alocare::output
