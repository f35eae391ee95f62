#include "text/file_reading.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "text/lines.h"
#include "text/utf8.h"

namespace alocare::text {

namespace {

// A file is read a block at a time, and its lines cut from the block: a group file of
// thousands of lines would otherwise cost a stdio call or more per line.
constexpr std::size_t kReadAheadBlockSize = 16384;

// Fills readAhead with the next UTF-8 text of a UTF-16 file, a block of it decoded at a time;
// false at the end of the file. Malformed UTF-16 is an input error at the line being read, once
// the text before it has been handed out.
bool decodeAheadBlock(Channel& channel) {
  char block[kReadAheadBlockSize / 2];
  while (true) {
    if (!channel.utf16.fault.empty()) {
      throwInputError({channel.name, channel.recordsRead + 1}, kUtf16Expected,
                      channel.utf16.fault);
    }
    const std::size_t got = std::fread(block, 1, sizeof block, channel.input);
    channel.readAhead.clear();
    decodeUtf16(channel.utf16, std::string_view(block, got), got == 0, channel.readAhead);
    channel.readAheadAt = 0;
    channel.readAheadEnd = channel.readAhead.size();
    if (channel.readAheadEnd > 0) return true;
    if (got == 0 && channel.utf16.fault.empty()) return false;
  }
}

// Fills readAhead with the next block of the file being read; false at the end of the file (or
// on a read error).
bool readAheadBlock(Channel& channel) {
  if (isUtf16(channel.byteOrderMark)) return decodeAheadBlock(channel);
  if (channel.readAhead.empty()) channel.readAhead.resize(kReadAheadBlockSize);
  channel.readAheadAt = 0;
  channel.readAheadEnd =
      std::fread(channel.readAhead.data(), 1, channel.readAhead.size(), channel.input);
  return channel.readAheadEnd > 0;
}

// Appends `length` bytes from `bytes` to the file's `record`, as far as a line is gathered
// (kGatheredLineBytes); marks the record cut when some are left out.
void appendKept(Channel& channel, std::string& record, const char* bytes, std::size_t length) {
  const std::size_t room = kGatheredLineBytes - std::min(record.size(), kGatheredLineBytes);
  if (length > room) channel.recordCut = true;
  record.append(bytes, std::min(length, room));
}

}  // namespace

bool isUtf16(ByteOrderMark mark) {
  return mark == ByteOrderMark::kUtf16LittleEndian || mark == ByteOrderMark::kUtf16BigEndian;
}

// Appends the next line of the file to `record`, without its line end: CR LF, LF or a lone CR
// (a last line may have none), as far as a line is gathered. A line ended by a CR leaves
// afterCarriageReturn set, so that the LF of a CR LF, in this block or the next, ends no empty
// line of its own.
// Returns false, appending nothing, at the end of input or on a read error.
bool readFileLine(Channel& channel, std::string& record) {
  bool any = false;
  while (true) {
    if (channel.readAheadAt == channel.readAheadEnd && !readAheadBlock(channel)) return any;
    const char* const start = channel.readAhead.data() + channel.readAheadAt;
    const std::size_t available = channel.readAheadEnd - channel.readAheadAt;
    if (std::exchange(channel.afterCarriageReturn, false) && *start == '\n') {
      ++channel.readAheadAt;
      continue;
    }
    const std::size_t length = findLineEnd(std::string_view(start, available));
    any = true;
    if (length != std::string_view::npos) {
      appendKept(channel, record, start, length);
      channel.readAheadAt += length + 1;
      channel.afterCarriageReturn = start[length] == '\r';
      return true;
    }
    appendKept(channel, record, start, available);
    channel.readAheadAt = channel.readAheadEnd;
  }
}

// Forgets what was read ahead, when the stream moves or closes.
void dropReadAhead(Channel& channel) {
  channel.readAheadAt = 0;
  channel.readAheadEnd = 0;
  channel.afterCarriageReturn = false;
  channel.utf16 = {};
  channel.utf16.littleEndian = channel.byteOrderMark != ByteOrderMark::kUtf16BigEndian;
}

WholeFileRead readWholeFile(Channel& channel, std::string& bytes, std::size_t largest) {
  bytes.clear();
  if (channel.input == nullptr || channel.isConsole) return WholeFileRead::kFailed;
  // What a line read left ahead comes first, less the LF of a CR LF that ended the last line.
  std::size_t at = channel.readAheadAt;
  if (channel.afterCarriageReturn && at < channel.readAheadEnd && channel.readAhead[at] == '\n') {
    ++at;
  }
  bytes.append(channel.readAhead, at, channel.readAheadEnd - at);
  dropReadAhead(channel);
  char block[kReadAheadBlockSize];
  std::size_t got;
  while ((got = std::fread(block, 1, sizeof block, channel.input)) > 0) {
    if (bytes.size() + got > largest) return WholeFileRead::kTooLarge;
    bytes.append(block, got);
  }
  return std::ferror(channel.input) != 0 ? WholeFileRead::kFailed : WholeFileRead::kRead;
}

void rewind(Channel& channel) {
  if (channel.input != nullptr && !channel.isConsole) {
    std::rewind(channel.input);
    if (channel.byteOrderMark != ByteOrderMark::kNone) {
      std::fseek(channel.input, byteOrderMarkSize(channel.byteOrderMark), SEEK_SET);
    }
    dropReadAhead(channel);
    channel.recordsRead = 0;
  }
}

ByteOrderMark readByteOrderMark(Channel& channel) {
  channel.byteOrderMark = ByteOrderMark::kNone;
  rewind(channel);
  if (channel.input == nullptr || channel.isConsole) return channel.byteOrderMark;
  char start[3] = {0, 0, 0};
  const std::size_t got = std::fread(start, 1, sizeof start, channel.input);
  channel.byteOrderMark = byteOrderMarkOf(std::string_view(start, got));
  rewind(channel);
  return channel.byteOrderMark;
}

}  // namespace alocare::text
