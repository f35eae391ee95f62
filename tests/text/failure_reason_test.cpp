/*
 * Checks that failureReason turns an errno value, together with the file action that failed, into
 * a fixed reason text, and that withReason appends that reason to a failure message.
 */
#include "text/failure_reason.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace alocare::text {
namespace {

TEST(FailureReason, SaysWhyInTheTeachersWords) {
  struct Case {
    int errorNumber;
    FileAction action;
    const char* reason;
  };
  // EPERM and EROFS share the access reason with EACCES. An errno with no case of its own, like
  // EIO, is reported with its number. Zero gives the unknown-reason text.
  const Case cases[] = {
      {ENOSPC, FileAction::kCreatingOrWriting, "discul este plin"},
      {EACCES, FileAction::kCreatingOrWriting, "acces interzis"},
      {EPERM, FileAction::kCreatingOrWriting, "acces interzis"},
      {EROFS, FileAction::kCreatingOrWriting, "acces interzis"},
      {EACCES, FileAction::kOpeningExisting, "acces interzis"},
      // A missing name: the folder, when the file is being made; the file, when it must exist.
      {ENOENT, FileAction::kCreatingOrWriting, "dosarul nu exista"},
      {ENOTDIR, FileAction::kCreatingOrWriting, "dosarul nu exista"},
      {ENOENT, FileAction::kOpeningExisting, "fisierul nu exista"},
      {EISDIR, FileAction::kCreatingOrWriting, "exista un dosar cu acest nume"},
      {ENAMETOOLONG, FileAction::kCreatingOrWriting, "numele este prea lung"},
      {EIO, FileAction::kCreatingOrWriting, "eroare de sistem 5"},
      {0, FileAction::kCreatingOrWriting, "motiv necunoscut"},
  };
  for (const Case& c : cases) {
    // The errno is streamed on failure so a failing row can be told apart from the others.
    EXPECT_EQ(failureReason(c.errorNumber, c.action), c.reason) << "errno " << c.errorNumber;
  }
}

TEST(FailureReason, EndsWhatFailed) {
  // The reason follows the message after a colon and one blank.
  EXPECT_EQ(withReason("scrierea a esuat", ENOSPC, FileAction::kCreatingOrWriting),
            "scrierea a esuat: discul este plin");
}

}  // namespace
}  // namespace alocare::text
