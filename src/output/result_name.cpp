#include "output/result_name.h"

#include <optional>
#include <string>

#include "output/file_names.h"
#include "output/first_free_file.h"
#include "shell/files.h"
#include "shell/interruption.h"
#include "shell/shell.h"
#include "text/fixed_text.h"
#include "text/text_encoding.h"

namespace alocare::output {

namespace {

// How an interrupted run stopped, for the note that its result file was removed.
constexpr std::string_view kInterruptedWhy = "rularea a fost intrerupta";

constexpr std::string_view kLimitMessage = "Sunt deja 10 fisiere de rezultate.\nSterge unele din ele!";
constexpr std::string_view kLimitTitle = "Zalmo 2012 Message";

}  // namespace

std::string removedResultFileNote(const std::string& name, std::string_view why, bool removed) {
  return "Fisierul de rezultate '" + name + "' " +
         (removed ? "a fost sters" : "este neterminat si nu a putut fi sters") + " (" +
         std::string(why) + ").";
}

bool createResultFile(const WritableRunRecords& run, text::Channels& io, shell::Shell& shell) {
  const text::FixedText<260> firstName = firstResultFileName(run);
  // Each name tried is the run's result file name while it is tried.
  auto nameOf = [&](std::int32_t counter) {
    if (counter == 0) {
      run.names.resultFileName = firstName;
    } else {
      text::assign(run.names.resultFileName, resultFileNameWithCounter(firstName.view(), counter));
    }
    return text::fileNameOf(run.names.resultFileName.view());
  };
  const std::optional<NewFile> created =
      createFirstFreeFile(kLastResultCounter + 1, nameOf, "de rezultate");
  if (!created) {
    shell.showMessage(kLimitMessage, kLimitTitle);
    return false;
  }
  const std::string& fileName = created->name;
  text::attachFile(io.file1, created->file, fileName, /*forWriting=*/true);
  std::string folder;
  if (!shell::currentDirectory(folder)) folder.clear();
  // A root folder ("/", "C:\\") already ends in its separator.
  if (!folder.empty() && folder.back() != shell::pathSeparator()) {
    folder += shell::pathSeparator();
  }
  run.names.resultFilePath = folder + fileName;
  // Watched by its full path: a later dialog may make another folder current.
  shell::watchUnfinishedFile(
      run.names.resultFilePath,
      "\nalocare: " + removedResultFileNote(fileName, kInterruptedWhy) + "\n");
  return true;
}

}  // namespace alocare::output
