// The result file's name and its creation. The name says what the file holds:
// "Probleme Examen Nr_<exam digit> (<range>) <group>.rez" ("... ) Grupa <group>.rez" after a
// manual entry). An earlier result is never replaced: when the name is taken, a one-digit
// counter in square brackets goes before the first dot ("X[1].rez" ... "X[9].rez"), the first
// free name wins (a gap is filled again), and at ten files of one name the run stops with a
// message box. The file is created in one step that fails on an existing file, so a name that
// another program takes between the test and the create is passed over as well.
#pragma once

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

// The first name tried, as stored: the base name, ".rez", a NUL byte, then blanks. The name is
// UTF-8: a group text in code page 1250 is converted (roster::asUtf8), one in UTF-8 kept. A
// group text whose letters take so many bytes that the name, with a counter, would pass 255
// bytes keeps the characters that fit (an ASCII group line of 80 columns always fits).
text::FixedText<260> firstResultFileName(const run::RunState& run);

// Moves `name` on to the next counter name. Returns false when the counter already reads 9
// (the limit). A character after the '[' that is neither a digit nor a blank is an input error.
bool advanceResultFileName(text::FixedText<260>& name);

// Finds the first free result file name and creates the file on io.file1, storing the name in
// run.resultFileName. Returns false at the limit of ten files, after the message box was shown
// and closed; nothing is created then. A file that cannot be created for another reason is an
// error stop naming it.
bool createResultFile(run::RunState& run, text::Channels& io, shell::Shell& shell);

}  // namespace alocare::output
