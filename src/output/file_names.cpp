#include "output/file_names.h"

#include <string>

#include "output/result_file_reader.h"
#include "roster/group_texts.h"
#include "text/fixed_text.h"
#include "text/text_encoding.h"
#include "text/utf8.h"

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
// The suffix of the name a seed file is written under before it takes its own.
constexpr std::string_view kTemporarySuffix = ".tmp";

// The longest file name, in bytes of UTF-8, that Linux file systems take (Windows takes 255
// UTF-16 units, never fewer characters), and the room a counter "[9]" needs in it.
constexpr std::size_t kLongestName = 255;
constexpr std::size_t kCounterLength = 3;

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

text::FixedText<260> firstResultFileName(const RunRecords& run) {
  std::string name(kNameStart);
  name += run.task.examDigit.view();
  name += kRangeOpen;
  name += text::columns(run.task.rangeText, 1, run.task.rangeTextLength);
  name += run.roster.hasGroupFile ? kRangeClose : kManualSeparator;
  // The group text as the teacher reads it: a code page 1250 line in UTF-8 too, so that no
  // name on the disk is mojibake (the platform layer takes names in UTF-8). Letters of several
  // bytes could make a long group line's name longer than a file system takes: it then keeps
  // the characters that fit with a counter, never half of one.
  std::string group = text::asUtf8(roster::groupNameText(run.roster));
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
  // Built apart and inserted once: GCC 12 at -O3 takes a temporary concatenation inserted into
  // `name` for an overlapping copy (-Wrestrict).
  std::string counterText = "[";
  counterText += std::to_string(counter);
  counterText += ']';
  name.insert(name.size() - kExtension.size(), counterText);
  return name;
}

std::string seedFileNameOf(std::string_view resultName) {
  std::string name(kSeedNameStart);
  name += resultName.substr(kNameStart.size(),
                            resultName.size() - kNameStart.size() - kExtension.size());
  name += kSeedExtension;
  return name;
}

std::string seedFileNameFor(const OutputNames& names) {
  return seedFileNameOf(text::fileNameOf(names.resultFileName.view()));
}

std::string resultFilePathOf(const OutputNames& names) {
  return names.resultFilePath.empty() ? text::fileNameOf(names.resultFileName.view())
                                      : names.resultFilePath;
}

std::string seedFilePathOf(const OutputNames& names) {
  const std::string resultPath = resultFilePathOf(names);
  const std::size_t nameLength = text::fileNameOf(names.resultFileName.view()).size();
  return resultPath.substr(0, resultPath.size() - nameLength) + seedFileNameFor(names);
}

std::string_view baseNameOf(std::string_view path) {
  const std::size_t separator = path.find_last_of("/\\");
  return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

std::string seedFilePathBeside(std::string_view resultPath) {
  const std::string_view name = baseNameOf(resultPath);
  std::string path(resultPath.substr(0, resultPath.size() - name.size()));
  path += seedFileNameOf(name);
  return path;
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

std::string temporaryFileNameOf(std::string_view seedPath, std::int32_t attempt) {
  return std::string(seedPath) + std::string(kTemporarySuffix) +
         (attempt == 0 ? std::string() : std::to_string(attempt));
}

}  // namespace alocare::output
