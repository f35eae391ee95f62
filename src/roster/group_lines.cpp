#include "roster/group_lines.h"

#include <cstdio>
#include <string_view>
#include <utility>

#include "text/error_stop.h"
#include "text/utf8.h"

namespace alocare::roster {

namespace {

constexpr std::string_view kUtf16Expected = "text UTF-16 corect";
constexpr std::string_view kUnpairedSurrogate = "o jumatate de pereche de surogate UTF-16";
constexpr std::string_view kHalfCodeUnit = "un octet fara pereche la sfarsitul fisierului";

// The channel reads single bytes; the marks and UTF-16 code units are read here from the file
// the channel holds, so that the channel stays the one owner of the open file.
void seekFirstLine(GroupLines& lines) {
  text::rewind(*lines.file);
  if (lines.file->input != nullptr) {
    std::fseek(lines.file->input, text::byteOrderMarkSize(lines.encoding), SEEK_SET);
  }
  lines.linesRead = 0;
  lines.afterCarriageReturn = false;
}

[[noreturn]] void malformedUtf16(const GroupLines& lines, std::string_view found) {
  text::throwInputError({lines.file->name, lines.linesRead + 1}, kUtf16Expected, found);
}

bool nextUtf16Line(GroupLines& lines, std::string& line) {
  std::FILE* in = lines.file->input;
  const bool littleEndian = lines.encoding == text::ByteOrderMark::kUtf16LittleEndian;
  bool any = false;
  // The LF of a CR LF whose CR ended the last line ends no line of its own.
  bool skipLineFeed = std::exchange(lines.afterCarriageReturn, false);
  char32_t high = 0;  // the first half of a surrogate pair, waiting for its second
  while (true) {
    const int first = std::getc(in);
    if (first == EOF) break;
    const int second = std::getc(in);
    if (second == EOF) malformedUtf16(lines, kHalfCodeUnit);
    const char32_t unit = text::utf16CodeUnit(first, second, littleEndian);
    if (std::exchange(skipLineFeed, false) && unit == '\n') continue;
    any = true;
    if (high != 0) {
      if (!text::isLowSurrogate(unit)) malformedUtf16(lines, kUnpairedSurrogate);
      if (line.size() < text::kLongestRecordBytes) {
        text::appendUtf8(line, text::surrogatePairCodePoint(high, unit));
      }
      high = 0;
      continue;
    }
    if (text::isHighSurrogate(unit)) {
      high = unit;
      continue;
    }
    if (text::isLowSurrogate(unit)) malformedUtf16(lines, kUnpairedSurrogate);
    if (unit == '\n') break;
    if (unit == '\r') {
      lines.afterCarriageReturn = true;
      break;
    }
    // A line keeps what any line keeps (text/channel.h); the rest of it is read and dropped.
    if (line.size() < text::kLongestRecordBytes) text::appendUtf8(line, unit);
  }
  if (high != 0) malformedUtf16(lines, kUnpairedSurrogate);
  return any;
}

}  // namespace

GroupLines startGroupLines(text::Channel& file) {
  GroupLines lines;
  lines.file = &file;
  text::rewind(file);
  char start[3] = {0, 0, 0};
  const std::size_t got =
      file.input == nullptr ? 0 : std::fread(start, 1, sizeof start, file.input);
  lines.encoding = text::byteOrderMarkOf(std::string_view(start, got));
  seekFirstLine(lines);
  return lines;
}

bool nextGroupLine(GroupLines& lines, std::string& line) {
  line.clear();
  bool read = false;
  if (lines.encoding == text::ByteOrderMark::kUtf16LittleEndian ||
      lines.encoding == text::ByteOrderMark::kUtf16BigEndian) {
    read = lines.file->input != nullptr && nextUtf16Line(lines, line);
  } else {
    read = text::readRecord(*lines.file, line);
  }
  if (read) ++lines.linesRead;
  return read;
}

void restartGroupLines(GroupLines& lines) { seekFirstLine(lines); }

}  // namespace alocare::roster
