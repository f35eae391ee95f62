/*
 * Frames a message on the console: the title and the message's lines are written between two rows
 * of '*' as wide as the longest of them, then one input line closes the box.
 */
#include "shell/console_message.h"

#include <algorithm>
#include <string>
#include <vector>

#include "text/layout.h"
#include "text/record_io.h"

namespace alocare::shell {

namespace {

constexpr std::string_view kClosePrompt = " Apasa Enter";

// Splits at each '\n'; a message ending in '\n' yields a last empty line, and an empty message
// yields one empty line.
std::vector<std::string_view> linesOf(std::string_view message) {
  std::vector<std::string_view> lines;
  while (true) {
    const std::size_t end = message.find('\n');
    lines.push_back(message.substr(0, end));
    if (end == std::string_view::npos) return lines;
    message.remove_prefix(end + 1);
  }
}

}  // namespace

void showMessageAtConsole(text::Channel& console, std::string_view message,
                          std::string_view title) {
  std::vector<std::string_view> lines = linesOf(message);
  // The title goes in before the width is measured, so a long title widens the frame too.
  lines.insert(lines.begin(), title);
  // Starting at 1 keeps the frame at least one '*' wide when every line is empty.
  std::size_t width = 1;
  for (const std::string_view line : lines) width = std::max(width, line.size());
  const std::string frame(width, '*');

  constexpr text::Layout kLine = text::layout("(T2, A)");
  text::write(console, kLine, {std::string_view(frame)});
  for (const std::string_view line : lines) text::write(console, kLine, {line});
  text::write(console, kLine, {std::string_view(frame)});
  text::write(console, text::layout("(A, $)"), {kClosePrompt});
  std::string answer;
  text::readRecord(console, answer);  // any line closes the box, and so does the end of input
}

}  // namespace alocare::shell
