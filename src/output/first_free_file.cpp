/*
 * Creates a file under the first free name among nameOf(0) to nameOf(tries - 1) by testing for an
 * existing file, then creating in a step that fails on one, so a name taken in between is skipped,
 * never overwritten. Any other create failure throws, and when every name is taken the result is
 * empty.
 */
#include "output/first_free_file.h"

#include <cerrno>

#include "shell/files.h"
#include "text/error_stop.h"
#include "text/failure_reason.h"

namespace alocare::output {

std::optional<NewFile> createFirstFreeFile(std::int32_t tries,
                                           const std::function<std::string(std::int32_t)>& nameOf,
                                           std::string_view kind, std::string_view shownName) {
  for (std::int32_t attempt = 0; attempt < tries; ++attempt) {
    NewFile created{nameOf(attempt), nullptr};
    if (shell::fileExists(created.name)) continue;
    // Cleared so that the reason read after a failed create comes from that create, not from an
    // earlier call.
    errno = 0;
    switch (shell::createNewFile(created.name, created.file)) {
      case shell::CreateOutcome::kCreated:
        return created;
      case shell::CreateOutcome::kExists:
        break;  // taken since the test: pass it over like any other taken name
      case shell::CreateOutcome::kFailed:
        text::throwCreateError(kind, shownName.empty() ? created.name : shownName,
                               text::failureReason(errno, text::FileAction::kCreatingOrWriting));
    }
  }
  return std::nullopt;
}

}  // namespace alocare::output
