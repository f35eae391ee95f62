#include "output/result_name.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include "output/result_file_reader.h"
#include "roster/group_texts.h"
#include "roster/letters.h"
#include "roster/text_encoding.h"
#include "shell/files.h"
#include "shell/interruption.h"
#include "shell/shell.h"
#include "text/failure_reason.h"
#include "text/layout.h"
#include "text/record_io.h"

namespace alocare::output {

namespace {

// The result file's name: kNameStart, the examination digit, kRangeOpen, the range text, a
// separator (kRangeClose after a group file, kManualSeparator after a manual entry), the group
// text and kExtension. The seed file's name takes the same pieces: kSeedNameStart, the digit,
// kRangeOpen, the range text, kRangeClose, the group part of the result name, kSeedExtension.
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
// How an interrupted run stopped, for the note that its result file was removed.
constexpr std::string_view kInterruptedWhy = "rularea a fost intrerupta";

constexpr std::string_view kLimitMessage = "Sunt deja 10 fisiere de rezultate.\nSterge unele din ele!";
constexpr std::string_view kLimitTitle = "Zalmo 2012 Message";

bool refusedInFileNames(unsigned char c) {
  return c < 32 || std::string_view("<>:\"/\\|?*").find(static_cast<char>(c)) != std::string_view::npos;
}

// The part of the result file name that names the group, as seedFileNameFor describes it.
std::string_view groupPartOf(std::string_view resultName) {
  const std::size_t dot = resultName.find('.');
  std::size_t start = resultName.find('G');
  if (start == std::string_view::npos) {
    start = resultName.find(kRangeClose);
    if (start == std::string_view::npos) return {};
    start += kRangeClose.size();
  }
  if (dot != std::string_view::npos && dot < start) return {};
  return resultName.substr(start, dot == std::string_view::npos ? dot : dot - start);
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
  std::string group = roster::asUtf8(roster::groupNameText(run));
  const std::size_t room = kLongestName - kCounterLength - kExtension.size() - name.size();
  if (group.size() > room) {
    std::size_t cut = room;
    while (cut > 0 && roster::isContinuationByte(group[cut])) --cut;
    group.resize(cut);
  }
  name += group;
  name = safeFileNameText(name);
  name += kExtension;
  text::FixedText<260> stored;
  text::storeCString(stored.span(), name);
  return stored;
}

bool advanceResultFileName(text::FixedText<260>& name) {
  const std::string_view chars = name.view();
  const std::size_t dot = chars.find('.');
  const std::string_view stem = chars.substr(0, dot == std::string_view::npos ? chars.size() : dot);
  const std::size_t bracket = stem.find('[');
  if (bracket == std::string_view::npos) {
    text::assign(name, std::string(stem) + "[1]" + std::string(kExtension));
    return true;
  }
  const std::size_t digitAt = bracket + 1;
  std::int32_t counter = 0;
  text::readFromText(chars.substr(digitAt, 1), text::layout("(I1)"), {counter},
                     {"numele fisierului de rezultate '" + text::fileNameOf(chars) + "'", 1});
  if (counter == 9) return false;
  text::writeToText(name.span().subspan(digitAt, 1), text::layout("(I1)"), {counter + 1});
  return true;
}

std::string removedResultFileNote(const std::string& name, std::string_view why, bool removed) {
  return "Fisierul de rezultate '" + name + "' " +
         (removed ? "a fost sters" : "este neterminat si nu a putut fi sters") + " (" +
         std::string(why) + ").";
}

bool createResultFile(run::RunState& run, text::Channels& io, shell::Shell& shell) {
  run.resultFileName = firstResultFileName(run);
  while (true) {
    const std::string fileName = text::fileNameOf(run.resultFileName.view());
    if (!shell::fileExists(fileName)) {
      std::FILE* file = nullptr;
      errno = 0;
      switch (shell::createNewFile(fileName, file)) {
        case shell::CreateOutcome::kCreated:
          text::attachFile(io.file1, file, fileName, /*forWriting=*/true);
          shell::watchUnfinishedFile(
              fileName, "\nalocare: " + removedResultFileNote(fileName, kInterruptedWhy) + "\n");
          return true;
        case shell::CreateOutcome::kExists:
          break;  // taken since the test: pass it over like any other taken name
        case shell::CreateOutcome::kFailed:
          throw text::ErrorStop("Eroare la creare: fisierul de rezultate '" + fileName +
                                "' nu poate fi creat: " +
                                text::failureReason(errno, text::FileAction::kCreatingOrWriting) +
                                ".");
      }
    }
    if (!advanceResultFileName(run.resultFileName)) {
      shell.showMessage(kLimitMessage, kLimitTitle);
      return false;
    }
  }
}

std::string seedFileNameFor(const run::RunState& run) {
  return seedFileNameFrom(run.examDigit.view(),
                          text::columns(run.rangeText, 1, run.rangeTextLength),
                          text::trimmed(text::beforeNul(run.resultFileName.view())));
}

std::string seedFileNameFrom(std::string_view examDigit, std::string_view rangeText,
                             std::string_view resultName) {
  std::string name(kSeedNameStart);
  name += examDigit;
  name += kRangeOpen;
  name += rangeText;
  name += kRangeClose;
  name += groupPartOf(resultName);
  name += kSeedExtension;
  return name;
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
