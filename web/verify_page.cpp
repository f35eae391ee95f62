// The entry of the verify page (alocare-verifica.html), built to WebAssembly: the page hands over
// a result file and a seed file, and this runs the program's own command on them, exactly as
// `alocare --verify REZ DAT [--student N]` runs it, keeping what that command prints for the
// page to show. The files are held in memory by the page's shell (shell/held_files.h); nothing
// is written. This is the page's main: the one place of this build that catches the error stop.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "run/verify.h"
#include "shell/files.h"
#include "shell/held_files.h"
#include "text/error_stop.h"
#include "text/text_encoding.h"

namespace {

// What the last check printed: its standard output, then its error output, as a console shows
// them one after the other.
std::string printedText;

// A stream that gathers what is written to it in memory (open_memstream), and its text.
struct GatheredStream {
  char* bytes = nullptr;
  std::size_t size = 0;
  std::FILE* stream = ::open_memstream(&bytes, &size);

  std::string close() {
    std::fclose(stream);
    std::string text(bytes, size);
    std::free(bytes);
    return text;
  }
};

// `text` with every line in UTF-8: a line that is not well-formed UTF-8 holds names of a group
// file saved in code page 1250, which a Windows console shows converted, and so does the page.
std::string inUtf8(std::string_view text) {
  std::string converted;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::size_t length = end == std::string_view::npos ? text.size() : end + 1;
    converted += alocare::text::asUtf8(text.substr(0, length));
    text.remove_prefix(length);
  }
  return converted;
}

}  // namespace

extern "C" {

// Hands over the file `name` (UTF-8, the name the user's file has) of `size` bytes. A file of
// the same name handed over before is replaced.
void alocare_hold_file(const char* name, const char* bytes, int size) {
  alocare::shell::holdFile(name, std::string(bytes, static_cast<std::size_t>(size)));
}

// Lets go of the files handed over.
void alocare_release_files() { alocare::shell::releaseHeldFiles(); }

// Checks the result file `resultFile` against the seed file `seedFile`, both handed over, with
// the explanation of `student` unless it is empty; returns the exit status of the command.
int alocare_verify(const char* resultFile, const char* seedFile, const char* student) {
  std::vector<std::string> arguments{resultFile, seedFile};
  if (*student != '\0') arguments.insert(arguments.end(), {"--student", student});
  std::vector<char*> argumentPointers;
  for (std::string& argument : arguments) argumentPointers.push_back(argument.data());

  GatheredStream out;
  GatheredStream err;
  int status;
  alocare::shell::flushDenormalsToZero();
  try {
    status = alocare::run::runVerifyCommand(argumentPointers, out.stream, err.stream);
  } catch (const alocare::text::ErrorStop& stop) {
    std::fprintf(err.stream, "alocare: %s\n", stop.what());
    status = alocare::run::kVerifyUnreadableStatus;
  }
  const std::string printed = out.close() + err.close();
  printedText = inUtf8(printed);
  return status;
}

// What the last check printed (UTF-8, lines ending in '\n'), valid until the next check.
const char* alocare_verify_text() { return printedText.c_str(); }

}  // extern "C"
