// The file chooser on the console: where no window system is at hand, or the console input is
// redirected, the file is picked from a numbered list or typed as a path. Every line goes
// through the console channel, so that a scripted run's transcript shows the chooser as it
// appears on the screen. Unlike the window system's open-file dialog, it returns only a file
// that opens for reading: a typed path that does not is refused with the reason and asked
// again, so that the answers typed after it are never taken for other questions.
#pragma once

#include <cstdint>

#include "text/channel.h"
#include "shell/shell.h"
#include "text/fixed_text.h"

namespace alocare::shell {

// Shows `title` (its characters before the first NUL byte), the starting folder ("Dat/" below
// the current directory, or the current directory itself when it has no "Dat" folder) and the
// regular files there whose extension is ".dat" or ".txt" in any case, sorted by name in byte
// order and numbered from 1. Then reads one console line, blanks around it ignored:
// - a listed number picks that file: the path is the folder plus the name ("Dat/grupa.txt");
// - an empty line, or the end of the input, chooses nothing;
// - any other text is a path relative to the current directory, or absolute, in double quotes
//   or not; a name without an extension gets ".dat" added. A path that names a folder, whose
//   folder does not exist, that is longer than 259 bytes, or that does not open for reading as
//   a regular file (missing, access denied, a pipe, a device: shell::openForReading) is refused
//   with a note giving the reason, and the question is asked again. A listed file that does
//   not open is refused alike.
// Returns 0 when nothing was chosen, leaving `path` as it was; otherwise returns 1 and stores
// the path in `path` as a NUL-terminated text. Console write failures are error stops.
std::int32_t chooseFileAtConsole(text::Channel& console, const text::FixedText<80>& title,
                                 PathText& path);

}  // namespace alocare::shell
