// The names of the run's two output files, side by side: the result file's name (what the file
// holds, with a counter that never replaces an earlier result), the seed file's name derived
// from it, and the pieces read back from a result file's name; and the result file's creation.
#pragma once

#include <cstdint>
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
// UTF-8: a group text in code page 1250 is converted (text::asUtf8), one in UTF-8 kept. A
// group text whose letters take so many bytes that the name, with a counter, would pass 255
// bytes keeps the characters that fit (an ASCII group line of 80 columns always fits).
text::FixedText<260> firstResultFileName(const run::RunState& run);

// The result file name that carries `counter` (1 to 9): `firstName` (a first name as
// firstResultFileName makes it, up to its NUL byte or as a plain name) with "[counter]" right
// before its ".rez". Whatever dots and brackets the group text holds stay as they are.
std::string resultFileNameWithCounter(std::string_view firstName, std::int32_t counter);

// The line that tells what became of the run's unfinished result file `name`, `why` saying
// how the run stopped: "Fisierul de rezultate '<name>' a fost sters (<why>)." when `removed`,
// "Fisierul de rezultate '<name>' este neterminat si nu a putut fi sters (<why>)." otherwise;
// no line end.
std::string removedResultFileNote(const std::string& name, std::string_view why,
                                  bool removed = true);

// Finds the first free result file name and creates the file on io.file1, storing the name in
// run.resultFileName and the file's full path (the current folder's, joined with the name) in
// run.resultFilePath, so that its seed file and its read-only mark find it whatever folder a
// later dialog makes current. The new file is watched (shell/interruption.h) until its seed
// file is in place: an error stop or an interruption of the run before then removes it. The
// names tried are the first name, then the counters 1 to 9 (resultFileNameWithCounter); an
// earlier result is never replaced, and the first free name wins (a gap is filled again). The
// file is created in one step that fails on an existing file, so a name that another program
// takes between the test and the create is passed over as well. Returns false at the limit of
// ten files, after the message box was shown and closed; nothing is created then. A file that
// cannot be created for another reason is an error stop naming it.
bool createResultFile(run::RunState& run, text::Channels& io, shell::Shell& shell);

// Returns the seed file's name of the result file named `resultName` (no directory): that
// name with "Probleme Examen Nr_" replaced by "Seed_" and ".rez" by ".dat", its counter
// included ("...[3].rez" goes with "Seed_...[3].dat"), so that every result file has a seed
// file of its own. The run names its seed file by this rule and the check of a result file
// finds it by the same. REQUIRES: resultName has the shape resultNameParts takes.
std::string seedFileNameOf(std::string_view resultName);

// The seed file's name of the run's result file (run.resultFileName): seedFileNameOf.
std::string seedFileNameFor(const run::RunState& run);

// The path of the run's result file: run.resultFilePath, or resultFileName (in the current
// folder) when no path was kept.
std::string resultFilePathOf(const run::RunState& run);

// The path of the run's seed file: seedFileNameFor in the folder of resultFilePathOf, beside
// the result file.
std::string seedFilePathOf(const run::RunState& run);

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
