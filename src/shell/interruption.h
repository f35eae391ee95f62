// The result file of a run that does not finish: created by this run alone (never an earlier
// file) and holding no allocation that a seed file can replay, it is taken away when the run
// stops before its seed file is in place, so that no half report is ever left looking like a
// result. An error stop removes it from main; an interruption of the process (POSIX: SIGINT,
// SIGTERM, SIGHUP, SIGPIPE; Windows: Ctrl-C, Ctrl-Break, the console window closed) removes it
// from the platform's handler, which says so on standard error and then lets the process end
// as the interruption would have ended it.
#pragma once

#include <string>

namespace alocare::shell {

// From now on the file `name` (just created by this run) is removed if the run stops, and
// `interruptedMessage` (a whole line, '\n' included) is written to standard error when an
// interruption removes it. Replaces a file watched before.
void watchUnfinishedFile(const std::string& name, const std::string& interruptedMessage);

// The watched file is finished: it stays, whatever happens next.
void keepUnfinishedFile();

// Removes the watched file after an error stop and stops watching it. Returns its name when
// it was removed, and an empty text when no file was watched or it could not be removed.
// REQUIRES: the file is closed (an open file cannot be removed on every platform).
std::string removeUnfinishedFile();

}  // namespace alocare::shell
