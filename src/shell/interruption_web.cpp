// The watch on an unfinished result file (interruption.h) in the WebAssembly build: the page
// creates no file and cannot be interrupted by a signal, so there is nothing to watch.
#include "shell/interruption.h"

namespace alocare::shell {

void watchUnfinishedFile(const std::string&, const std::string&) {}

void keepUnfinishedFile() {}

UnfinishedFile removeUnfinishedFile() { return {}; }

}  // namespace alocare::shell
