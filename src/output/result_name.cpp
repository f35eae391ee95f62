#include "output/result_name.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include "output/result_file_reader.h"
#include "roster/group_texts.h"
#include "shell/files.h"
#include "shell/interruption.h"
#include "shell/shell.h"
#include "text/error_stop.h"
#include "text/failure_reason.h"
#include "text/fixed_text.h"
#include "text/text_encoding.h"

namespace alocare::output {

namespace {

// The result file's name: kNameStart, the examination digit, kRangeOpen, the range text, a
// separator (kRangeClose after a group file, kManualSeparator after a manual entry), the group
// text, a counter from the second name of the group on, and kExtension. The seed file's name
// is the same with kSeedNameStart and kSeedExtension in place of kNameStart and kExtension.
constexpr std::string_view kNameStart = "Probleme Examen Nr_";
constexpr std::string_view kRangeOpen = " (";
constexpr std::string_view kRangeClose = ") ";
constexpr std::string_view kManualSeparator = ") Grupa ";
constexpr std::string_view kExtension = ".rez";
constexpr std::string_view kSeedNameStart = "Seed_";
constexpr std::string_view kSeedExtension = ".dat";

// The longest file name, in bytes of UTF-8, that Linux file systems take (Windows takes 255
// UTF-16 units, never fewer characters), and the room a counter "[9]" needs in it.
constexpr std::size_t kLongestName = 255;
constexpr std::size_t kCounterLength = 3;
constexpr std::int32_t kLastCounter = 9;

// How an interrupted run stopped, for the note that its result file was removed.
constexpr std::string_view kInterruptedWhy = "rularea a fost intrerupta";

constexpr std::string_view kLimitMessage = "Sunt deja 10 fisiere de rezultate.\nSterge unele din ele!";
constexpr std::string_view kLimitTitle = "Zalmo 2012 Message";

bool refusedInFileNames(unsigned char c) {
  return c < 32 || std::string_view("<>:\"/\\|?*").find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

std::string safeFileNameText(std::string_view text) {
  std::string safe(text);
  for (char& c : safe) {
    if (refusedInFileNames(static_cast<unsigned char>(c))) c = '_';
  }
  return safe;
}

text::FixedText<260> firstResultFileName(const run::RunState& run) {
  std::string name(kNameStart);
  name += run.examDigit.view();
  name += kRangeOpen;
  name += text::columns(run.rangeText, 1, run.rangeTextLength);
  name += run.hasGroupFile ? kRangeClose : kManualSeparator;
  // The group text as the teacher reads it: a code page 1250 line in UTF-8 too, so that no
  // name on the disk is mojibake (the platform layer takes names in UTF-8). Letters of several
  // bytes could make a long group line's name longer than a file system takes: it then keeps
  // the characters that fit with a counter, never half of one.
  std::string group = text::asUtf8(roster::groupNameText(run));
  const std::size_t room = kLongestName - kCounterLength - kExtension.size() - name.size();
  if (group.size() > room) group.resize(text::cutAtCharacter(group, room));
  name += group;
  name = safeFileNameText(name);
  name += kExtension;
  text::FixedText<260> stored;
  text::storeCString(stored.span(), name);
  return stored;
}

std::string resultFileNameWithCounter(std::string_view firstName, std::int32_t counter) {
  std::string name = text::fileNameOf(firstName);
  name.insert(name.size() - kExtension.size(), "[" + std::to_string(counter) + "]");
  return name;
}

std::string removedResultFileNote(const std::string& name, std::string_view why, bool removed) {
  return "Fisierul de rezultate '" + name + "' " +
         (removed ? "a fost sters" : "este neterminat si nu a putut fi sters") + " (" +
         std::string(why) + ").";
}

bool createResultFile(run::RunState& run, text::Channels& io, shell::Shell& shell) {
  const text::FixedText<260> firstName = firstResultFileName(run);
  for (std::int32_t counter = 0; counter <= kLastCounter; ++counter) {
    if (counter == 0) {
      run.resultFileName = firstName;
    } else {
      text::assign(run.resultFileName, resultFileNameWithCounter(firstName.view(), counter));
    }
    const std::string fileName = text::fileNameOf(run.resultFileName.view());
    if (shell::fileExists(fileName)) continue;
    std::FILE* file = nullptr;
    errno = 0;
    switch (shell::createNewFile(fileName, file)) {
      case shell::CreateOutcome::kCreated: {
        text::attachFile(io.file1, file, fileName, /*forWriting=*/true);
        std::string folder;
        if (!shell::currentDirectory(folder)) folder.clear();
        // A root folder ("/", "C:\\") already ends in its separator.
        if (!folder.empty() && folder.back() != shell::pathSeparator()) {
          folder += shell::pathSeparator();
        }
        run.resultFilePath = folder + fileName;
        // Watched by its full path: a later dialog may make another folder current.
        shell::watchUnfinishedFile(
            run.resultFilePath,
            "\nalocare: " + removedResultFileNote(fileName, kInterruptedWhy) + "\n");
        return true;
      }
      case shell::CreateOutcome::kExists:
        break;  // taken since the test: pass it over like any other taken name
      case shell::CreateOutcome::kFailed:
        throw text::ErrorStop("Eroare la creare: fisierul de rezultate '" + fileName +
                              "' nu poate fi creat: " +
                              text::failureReason(errno, text::FileAction::kCreatingOrWriting) +
                              ".");
    }
  }
  shell.showMessage(kLimitMessage, kLimitTitle);
  return false;
}

std::string seedFileNameOf(std::string_view resultName) {
  std::string name(kSeedNameStart);
  name += resultName.substr(kNameStart.size(),
                            resultName.size() - kNameStart.size() - kExtension.size());
  name += kSeedExtension;
  return name;
}

std::string seedFileNameFor(const run::RunState& run) {
  return seedFileNameOf(text::fileNameOf(run.resultFileName.view()));
}

std::string resultFilePathOf(const run::RunState& run) {
  return run.resultFilePath.empty() ? text::fileNameOf(run.resultFileName.view())
                                    : run.resultFilePath;
}

std::string seedFilePathOf(const run::RunState& run) {
  const std::string resultPath = resultFilePathOf(run);
  const std::size_t nameLength = text::fileNameOf(run.resultFileName.view()).size();
  return resultPath.substr(0, resultPath.size() - nameLength) + seedFileNameFor(run);
}

std::optional<ResultNameParts> resultNameParts(std::string_view fileName) {
  if (!fileName.starts_with(kNameStart) || !fileName.ends_with(kExtension)) return std::nullopt;
  std::string_view rest = fileName.substr(kNameStart.size());
  if (rest.size() < 1 + kRangeOpen.size() || rest.substr(1, kRangeOpen.size()) != kRangeOpen) {
    return std::nullopt;
  }
  ResultNameParts parts;
  parts.examDigit = std::string(rest.substr(0, 1));
  rest.remove_prefix(1 + kRangeOpen.size());
  const std::size_t close = rest.find(kRangeClose);
  if (close == std::string_view::npos) return std::nullopt;
  parts.rangeText = std::string(rest.substr(0, close));
  if (!rangeOf(parts.rangeText)) return std::nullopt;
  return parts;
}

}  // namespace alocare::output
