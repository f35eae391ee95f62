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
bool decodeAheadBlock(ChannelState& state) {
  char block[kReadAheadBlockSize / 2];
  while (true) {
    if (!state.utf16.fault.empty()) {
      throwInputError({state.name, state.recordsRead + 1}, kUtf16Expected,
                      state.utf16.fault);
    }
    const std::size_t got = std::fread(block, 1, sizeof block, state.input);
    state.readAhead.clear();
    decodeUtf16(state.utf16, std::string_view(block, got), got == 0, state.readAhead);
    state.readAheadAt = 0;
    state.readAheadEnd = state.readAhead.size();
    if (state.readAheadEnd > 0) return true;
    if (got == 0 && state.utf16.fault.empty()) return false;
  }
}

// Fills readAhead with the next block of the file being read; false at the end of the file (or
// on a read error).
bool readAheadBlock(ChannelState& state) {
  if (isUtf16(state.byteOrderMark)) return decodeAheadBlock(state);
  if (state.readAhead.empty()) state.readAhead.resize(kReadAheadBlockSize);
  state.readAheadAt = 0;
  state.readAheadEnd =
      std::fread(state.readAhead.data(), 1, state.readAhead.size(), state.input);
  return state.readAheadEnd > 0;
}

// Appends `length` bytes from `bytes` to the file's `record`, as far as a line is gathered
// (kGatheredLineBytes); marks the record cut when some are left out.
void appendKept(ChannelState& state, std::string& record, const char* bytes, std::size_t length) {
  const std::size_t room = kGatheredLineBytes - std::min(record.size(), kGatheredLineBytes);
  if (length > room) state.recordCut = true;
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
bool readFileLine(ChannelState& state, std::string& record) {
  bool any = false;
  while (true) {
    if (state.readAheadAt == state.readAheadEnd && !readAheadBlock(state)) return any;
    const char* const start = state.readAhead.data() + state.readAheadAt;
    const std::size_t available = state.readAheadEnd - state.readAheadAt;
    if (std::exchange(state.afterCarriageReturn, false) && *start == '\n') {
      ++state.readAheadAt;
      continue;
    }
    const std::size_t length = findLineEnd(std::string_view(start, available));
    any = true;
    if (length != std::string_view::npos) {
      appendKept(state, record, start, length);
      state.readAheadAt += length + 1;
      state.afterCarriageReturn = start[length] == '\r';
      return true;
    }
    appendKept(state, record, start, available);
    state.readAheadAt = state.readAheadEnd;
  }
}

// Forgets what was read ahead, when the stream moves or closes.
void dropReadAhead(ChannelState& state) {
  state.readAheadAt = 0;
  state.readAheadEnd = 0;
  state.afterCarriageReturn = false;
  state.utf16 = {};
  state.utf16.littleEndian = state.byteOrderMark != ByteOrderMark::kUtf16BigEndian;
}

WholeFileRead readWholeFile(Channel& channel, std::string& bytes, std::size_t largest) {
  ChannelState& state = stateOf(channel);
  bytes.clear();
  if (state.input == nullptr || state.isConsole) return WholeFileRead::kFailed;
  // What a line read left ahead comes first, less the LF of a CR LF that ended the last line.
  std::size_t at = state.readAheadAt;
  if (state.afterCarriageReturn && at < state.readAheadEnd && state.readAhead[at] == '\n') {
    ++at;
  }
  bytes.append(state.readAhead, at, state.readAheadEnd - at);
  dropReadAhead(state);
  char block[kReadAheadBlockSize];
  std::size_t got;
  while ((got = std::fread(block, 1, sizeof block, state.input)) > 0) {
    if (bytes.size() + got > largest) return WholeFileRead::kTooLarge;
    bytes.append(block, got);
  }
  return std::ferror(state.input) != 0 ? WholeFileRead::kFailed : WholeFileRead::kRead;
}

void rewind(Channel& channel) {
  ChannelState& state = stateOf(channel);
  if (state.input != nullptr && !state.isConsole) {
    std::rewind(state.input);
    if (state.byteOrderMark != ByteOrderMark::kNone) {
      std::fseek(state.input, byteOrderMarkSize(state.byteOrderMark), SEEK_SET);
    }
    dropReadAhead(state);
    state.recordsRead = 0;
  }
}

ByteOrderMark readByteOrderMark(Channel& channel) {
  ChannelState& state = stateOf(channel);
  state.byteOrderMark = ByteOrderMark::kNone;
  rewind(channel);
  if (state.input == nullptr || state.isConsole) return state.byteOrderMark;
  char start[3] = {0, 0, 0};
  const std::size_t got = std::fread(start, 1, sizeof start, state.input);
  state.byteOrderMark = byteOrderMarkOf(std::string_view(start, got));
  rewind(channel);
  return state.byteOrderMark;
}

}  // namespace alocare::text
