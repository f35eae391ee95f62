// The creation of the run's result file under the first free name that the file-name rules
// give (output/file_names.h), and the note on an unfinished result file that was removed.
#pragma once

#include <string>
#include <string_view>

#include "output/run_records.h"
#include "text/channel.h"

namespace alocare::shell {
class Shell;
}

namespace alocare::output {

// The line that tells what became of the run's unfinished result file `name`, `why` saying
// how the run stopped: "Fisierul de rezultate '<name>' a fost sters (<why>)." when `removed`,
// "Fisierul de rezultate '<name>' este neterminat si nu a putut fi sters (<why>)." otherwise;
// no line end.
std::string removedResultFileNote(const std::string& name, std::string_view why,
                                  bool removed = true);

// Finds the first free result file name and creates the file on io.file1, storing the name in
// run.names.resultFileName and the file's full path (the current folder's, joined with the name) in
// run.names.resultFilePath, so that its seed file and its read-only mark find it whatever folder a
// later dialog makes current. The new file is watched (shell/interruption.h) until its seed
// file is in place: an error stop or an interruption of the run before then removes it. The
// names tried are the first name, then the counters 1 to 9 (resultFileNameWithCounter); an
// earlier result is never replaced, and the first free name wins (a gap is filled again). The
// file is created in one step that fails on an existing file, so a name that another program
// takes between the test and the create is passed over as well. Returns false at the limit of
// ten files, after the message box was shown and closed; nothing is created then. A file that
// cannot be created for another reason is an error stop naming it.
bool createResultFile(const WritableRunRecords& run, text::Channels& io, shell::Shell& shell);

}  // namespace alocare::output
