// The message box on the console: where no window system is at hand, or the console input is
// redirected, a message is shown framed between two lines of '*' and closed with Enter.
#pragma once

#include <string_view>

#include "text/channel.h"

namespace alocare::shell {

// Writes a line of '*', `title`, each line of `message` (lines are separated by '\n'), a line of
// '*' (as long as the longest line above), then the prompt " Apasa Enter", and reads one
// console line, which closes the box; the end of the input closes it too. Each line is
// indented by one blank. Console write failures are error stops.
void showMessageAtConsole(text::Channel& console, std::string_view message,
                          std::string_view title);

}  // namespace alocare::shell
