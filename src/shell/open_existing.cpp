/*
 * Opens an existing file for reading onto a channel; openExistingOrStop turns a failed open into
 * an error stop naming the file.
 */
#include "shell/open_existing.h"

#include <cerrno>
#include <cstdio>

#include "shell/files.h"
#include "text/error_stop.h"
#include "text/failure_reason.h"

namespace alocare::shell {

bool openExisting(text::Channel& channel, const std::string& fileName) {
  // Closed first, so that a failed open leaves the channel holding nothing.
  text::close(channel);
  if (fileName.empty()) return false;
  std::FILE* file = openForReading(fileName);
  if (file == nullptr) return false;
  text::attachFile(channel, file, fileName, false);
  return true;
}

void openExistingOrStop(text::Channel& channel, const std::string& fileName) {
  // Cleared so that the errno read below comes from this open alone.
  errno = 0;
  if (!openExisting(channel, fileName)) {
    if (fileName.empty()) {
      text::throwOpenError("nu a fost ales niciun fisier");
    }
    text::throwOpenError(text::fileDisplayName(fileName) +
                         text::withReason(" nu poate fi deschis pentru citire", errno,
                                          text::FileAction::kOpeningExisting));
  }
}

}  // namespace alocare::shell
