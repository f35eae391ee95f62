#include "shell/console_chooser.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "shell/files.h"
#include "text/failure_reason.h"
#include "text/layout.h"
#include "text/numbers.h"
#include "text/record_io.h"

namespace alocare::shell {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kFolderLabel = " Dosar: ";
constexpr std::string_view kNoFiles = " (niciun fisier .dat sau .txt)";
constexpr std::string_view kPrompt = " Numar sau cale (Enter = niciun fisier): ";
constexpr std::string_view kIsFolder = " Este un dosar, nu un fisier: ";
constexpr std::string_view kMissingFolder = " Dosarul nu exista: ";
constexpr std::string_view kTooLong = " Calea are peste 259 de caractere.";
constexpr std::string_view kCannotOpen = " Fisierul nu poate fi citit: ";

// The folder the list starts in, as it prefixes a listed name; "" is the current directory.
constexpr std::string_view kDataFolder = "Dat/";
constexpr std::string_view kCurrentFolderShown = "./";
constexpr std::string_view kDefaultExtension = ".dat";

// A path must leave room for its NUL in the 260 characters of a Windows path; bytes are counted,
// never fewer than its characters.
constexpr std::size_t kMaxPathBytes = kPathCharacters - 1;

bool endsWithIgnoringCase(std::string_view name, std::string_view lowerSuffix) {
  if (name.size() < lowerSuffix.size()) return false;
  const std::string_view tail = name.substr(name.size() - lowerSuffix.size());
  return std::equal(tail.begin(), tail.end(), lowerSuffix.begin(), [](char a, char b) {
    return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
  });
}

bool isListed(std::string_view name) {
  return endsWithIgnoringCase(name, ".dat") || endsWithIgnoringCase(name, ".txt");
}

// The names of the regular files of `folder` that the list shows, in byte order. A folder
// that cannot be read lists nothing.
std::vector<std::string> listedFiles(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    std::error_code typeError;
    if (!entry->is_regular_file(typeError)) continue;
    std::string name = textOf(entry->path().filename());
    if (isListed(name)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string_view withoutBlanks(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return line.substr(first, line.find_last_not_of(" \t") - first + 1);
}

// The number of a listed file (1 to `count`) that `answer` holds alone; 0 when it holds
// anything else, so that the answer is taken as a path.
std::int32_t listedNumber(std::string_view answer, std::size_t count) {
  if (answer.empty() || text::leadingDigits(answer) != answer.size()) return 0;
  const text::ParsedInteger number = text::parseInteger(answer);
  if (number.error != text::NumberError::kNone || number.value < 1 ||
      static_cast<std::size_t>(number.value) > count) {
    return 0;
  }
  return number.value;
}

void note(text::Channel& console, std::string_view what, std::string_view detail = {}) {
  text::write(console, text::layout("(A, A)"), {what, detail});
}

// An answer in double quotes without them: Explorer's "Copy as path" keeps them.
std::string_view withoutQuotes(std::string_view answer) {
  if (answer.size() >= 2 && answer.front() == '"' && answer.back() == '"') {
    return withoutBlanks(answer.substr(1, answer.size() - 2));
  }
  return answer;
}

// True when `chosen` opens for reading as a regular file; otherwise notes why it does not
// (no such file, access denied, a pipe or a device) on the console.
bool opens(text::Channel& console, const std::string& chosen) {
  errno = 0;
  std::FILE* file = openForReading(chosen);
  if (file == nullptr) {
    note(console, kCannotOpen,
         chosen + " (" + text::failureReason(errno, text::FileAction::kOpeningExisting) + ")");
    return false;
  }
  std::fclose(file);
  return true;
}

// The typed path as the chooser returns it, ".dat" added to a name without an extension; an
// empty text after a refusal has been noted on the console.
std::string typedPath(text::Channel& console, std::string_view answer) {
  std::error_code error;
  const fs::path typed = pathOf(std::string(answer));
  if (fs::is_directory(typed, error)) {
    note(console, kIsFolder, answer);
    return {};
  }
  std::string chosen(answer);
  if (!typed.filename().has_extension()) chosen += kDefaultExtension;
  if (chosen.size() > kMaxPathBytes) {
    note(console, kTooLong);
    return {};
  }
  const fs::path folder = pathOf(chosen).parent_path();
  if (!folder.empty() && !fs::is_directory(folder, error)) {
    note(console, kMissingFolder, textOf(folder));
    return {};
  }
  return chosen;
}

}  // namespace

std::int32_t chooseFileAtConsole(text::Channel& console, const text::FixedText<80>& title,
                                 PathText& path) {
  std::error_code error;
  const bool hasDataFolder = fs::is_directory(fs::path(kDataFolder), error);
  const std::string_view folder = hasDataFolder ? kDataFolder : std::string_view();
  const std::vector<std::string> names = listedFiles(hasDataFolder ? fs::path(kDataFolder) : ".");

  text::write(console, text::layout("(T2, A)"), {text::trimmed(text::beforeNul(title.view()))});
  note(console, kFolderLabel, hasDataFolder ? kDataFolder : kCurrentFolderShown);
  for (std::size_t i = 0; i < names.size(); ++i) {
    text::write(console, text::layout("(I4, TR2, A)"),
                {static_cast<std::int32_t>(i + 1), std::string_view(names[i])});
  }
  if (names.empty()) note(console, kNoFiles);

  while (true) {
    text::write(console, text::layout("(A, $)"), {kPrompt});
    std::string line;
    if (!text::readRecord(console, line)) return 0;
    const std::string_view answer = withoutQuotes(withoutBlanks(line));
    if (answer.empty()) return 0;

    std::string chosen;
    if (const std::int32_t number = listedNumber(answer, names.size()); number > 0) {
      chosen = std::string(folder) + names[static_cast<std::size_t>(number - 1)];
      if (chosen.size() > kMaxPathBytes) {
        note(console, kTooLong);
        chosen.clear();
      }
    } else {
      chosen = typedPath(console, answer);
    }
    if (!chosen.empty() && opens(console, chosen)) {
      text::storeCString(path.span(), chosen);
      return 1;
    }
  }
}

}  // namespace alocare::shell
