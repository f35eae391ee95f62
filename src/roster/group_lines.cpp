/*
 * Wraps a channel holding the group file: the byte-order mark is read once at the start, and
 * linesRead counts the lines returned since the last start or rewind.
 */
#include "roster/group_lines.h"

namespace alocare::roster {

GroupLines startGroupLines(text::Channel& file) {
  GroupLines lines;
  lines.file = &file;
  lines.encoding = text::readByteOrderMark(file);
  return lines;
}

bool nextGroupLine(GroupLines& lines, std::string& line) {
  const bool read = text::readRecord(*lines.file, line);
  if (read) ++lines.linesRead;
  return read;
}

void restartGroupLines(GroupLines& lines) {
  text::rewind(*lines.file);
  lines.linesRead = 0;
}

}  // namespace alocare::roster
