// The files of the WebAssembly build (files_web.cpp): a page has no file system to offer, so
// the files are the bytes the page hands over, held in memory under the names the user's files
// have. The services of files.h read them as files: openForReading opens one for reading, and
// they are read-only; nothing is ever written.
#pragma once

#include <string>

namespace alocare::shell {

// Holds `bytes` as the file `name`, in place of a file held under that name before.
// REQUIRES: no stream of openForReading is open on the file it replaces.
void holdFile(const std::string& name, std::string bytes);

// Lets go of every file held.
void releaseHeldFiles();

}  // namespace alocare::shell
