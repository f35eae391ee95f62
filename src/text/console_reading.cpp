#include "text/console_reading.h"

#include <cstring>

#include "text/file_reading.h"

namespace alocare::text {

namespace {

// Appends the next piece of a console line to `record`, without its '\n'; sets `ended` when
// the line is complete (its '\n' was read, or the input ends after what was appended).
// Returns false, appending nothing, at the end of input or on a read error.
//
// The console is read with fgets, one call for up to a chunk of a line, and never beyond the
// line: what follows is the next answer, not yet typed. fgets does not tell how many bytes it
// stored, and a line may hold NUL bytes, so the chunk is filled with '\n' first: fgets stores
// the bytes it read and one NUL after them, and leaves the rest of the chunk as it was. The
// first '\n' in the chunk is then either the line's own end, with that NUL right after it, or
// the first filler byte left, with the NUL right before it; a chunk without any '\n' is full
// and the line goes on.
bool readConsoleChunk(std::FILE* file, std::string& record, bool& ended) {
  char chunk[128];
  std::memset(chunk, '\n', sizeof chunk);
  if (std::fgets(chunk, sizeof chunk, file) == nullptr) return false;
  const auto* newline = static_cast<const char*>(std::memchr(chunk, '\n', sizeof chunk));
  if (newline == nullptr) {
    record.append(chunk, sizeof chunk - 1);
    ended = false;
  } else if (newline + 1 < chunk + sizeof chunk && newline[1] == '\0') {
    record.append(chunk, static_cast<std::size_t>(newline - chunk));
    ended = true;
  } else {
    // No line end before the end of input (or a read error): the bytes end before the NUL.
    record.append(chunk, static_cast<std::size_t>(newline - chunk) - 1);
    ended = true;
  }
  return true;
}

}  // namespace

void throwLongLine(const ChannelState& state) {
  throwInputError({state.name, state.recordsRead + 1}, kShortLineExpected, kLongLineFound);
}

bool readConsoleLine(ChannelState& state, std::string& record) {
  if (state.output != nullptr) std::fflush(state.output);
  if (state.device.readLine != nullptr) return state.device.readLine(state.input, record);
  bool any = false;
  bool ended = false;
  while (!ended && readConsoleChunk(state.input, record, ended)) {
    any = true;
    if (record.size() > kGatheredLineBytes) throwLongLine(state);
  }
  return any;
}

}  // namespace alocare::text
