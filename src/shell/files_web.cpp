// The file-system and process services of files.h in the WebAssembly build: the only files are
// those the page hands over (held_files.h), read from memory; a file cannot be created, written
// or removed, and the failures say so through errno (EROFS), as a read-only disk would.
#include "shell/files.h"

#include <cerrno>
#include <cstdio>
#include <map>
#include <utility>

#include "shell/held_files.h"

namespace alocare::shell {

namespace {

std::map<std::string, std::string>& heldFiles() {
  static std::map<std::string, std::string> files;
  return files;
}

const std::string* heldFile(const std::string& name) {
  const auto found = heldFiles().find(name);
  return found == heldFiles().end() ? nullptr : &found->second;
}

}  // namespace

void holdFile(const std::string& name, std::string bytes) { heldFiles()[name] = std::move(bytes); }

void releaseHeldFiles() { heldFiles().clear(); }

bool fileExists(const std::string& name) { return heldFile(name) != nullptr; }

bool markReadOnly(const std::string&) { return false; }

bool isReadOnly(const std::string& name) { return fileExists(name); }

bool currentDirectory(std::string&) {
  errno = ENOENT;
  return false;
}

std::FILE* openForReading(const std::string& name) {
  const std::string* bytes = heldFile(name);
  if (bytes == nullptr) {
    errno = ENOENT;
    return nullptr;
  }
  // A memory stream over the held bytes; an empty file is a stream at its end at once.
  static char nothing = '\0';
  char* start = bytes->empty() ? &nothing : const_cast<char*>(bytes->data());
  return ::fmemopen(start, bytes->size(), "rb");
}

std::filesystem::path pathOf(const std::string& name) { return name; }

std::string textOf(const std::filesystem::path& path) { return path.native(); }

std::vector<std::string> programArguments(int argc, char** argv) {
  return {argv + (argc < 1 ? argc : 1), argv + argc};
}

char pathSeparator() { return '/'; }

bool isTerminal(std::FILE*) { return false; }

CreateOutcome createNewFile(const std::string& name, std::FILE*&) {
  if (fileExists(name)) return CreateOutcome::kExists;
  errno = EROFS;
  return CreateOutcome::kFailed;
}

bool syncFile(std::FILE*) {
  errno = EROFS;
  return false;
}

bool replaceFile(const std::string&, const std::string&) {
  errno = EROFS;
  return false;
}

bool removeFile(const std::string&) {
  errno = EROFS;
  return false;
}

}  // namespace alocare::shell

namespace alocare::text {

// The page has no system of its own to name a failure: the program's own words serve.
std::string systemErrorText(int) { return {}; }

}  // namespace alocare::text
