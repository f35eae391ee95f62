// The output record: the names of the files a run writes and the date and time its report
// shows. The result naming and the closing lines of the report fill it; the seed file writer
// and the run's end read it.
#pragma once

#include <string>

#include "shell/shell.h"
#include "text/fixed_text.h"

namespace alocare::output {

struct OutputNames {
  text::FixedText<260> resultFileName;
  // Where the result file was created: the folder that was current then, joined with
  // resultFileName. A later dialog may make another folder current; the seed file goes beside
  // the result file and the read-only mark reaches it through this path. A path has no set
  // length, so it is no fixed text.
  std::string resultFilePath;
  shell::PathText seedFileName = shell::emptyPath();

  text::FixedText<10> dateText;
  text::FixedText<8> timeText;
};

}  // namespace alocare::output
