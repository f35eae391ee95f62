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

// What became of the watched file at an error stop.
struct UnfinishedFile {
  std::string name;      // empty when no file was watched
  bool removed = false;  // false when the system refused to remove it
};

// Removes the watched file after an error stop and stops watching it.
// REQUIRES: the file is closed (an open file cannot be removed on every platform).
UnfinishedFile removeUnfinishedFile();

}  // namespace alocare::shell
