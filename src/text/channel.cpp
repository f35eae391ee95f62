#include "text/channel.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "text/channel_state.h"
#include "text/console_reading.h"
#include "text/failure_reason.h"
#include "text/file_reading.h"
#include "text/file_writing.h"
#include "text/utf8.h"

namespace alocare::text {

namespace {

constexpr const char* kConsoleName = "consola";

// What a channel without a state of its own shows.
const ChannelState kClosedState;

Place writePlace(const ChannelState& state) {
  return {state.name, state.recordsWritten + 1};
}

// A flush or a close writes out whatever was buffered, many records perhaps: it names the file
// alone, no line.
Place filePlace(const ChannelState& state) { return {state.name, 0}; }

// Writes `bytes` whole to the channel's output, followed by the line end with `endLine` (CR LF
// in a file and in memory, a plain line end on the console, to which the C library adds a CR
// where the platform wants one); false on a short write.
bool put(ChannelState& state, std::string_view bytes, bool endLine = false) {
  if (state.memory != nullptr) {
    state.memory->append(bytes);
    if (endLine) state.memory->append("\r\n");
    return true;
  }
  if (!state.isConsole) return gather(state, bytes, endLine);
  const std::string_view lineEnd = endLine ? "\n" : "";
  if (state.device.write != nullptr) {
    errno = 0;
    return (bytes.empty() || state.device.write(state.output, bytes)) &&
           (lineEnd.empty() || state.device.write(state.output, lineEnd));
  }
  return writeToStream(bytes, state.output) && writeToStream(lineEnd, state.output);
}

// The one way a pending record ends, without writing anything.
void clearPending(ChannelState& state) {
  state.pending.clear();
  state.hasPending = false;
  state.pendingShown = 0;
}

// Leaves `record` open on `channel`, the first `shown` bytes of it already on the screen.
void holdPending(ChannelState& state, std::string_view record, std::size_t shown) {
  state.pending.assign(record);
  state.hasPending = true;
  state.pendingShown = shown;
}

// What of `record` is not on the screen yet: a pending console record is partly there. A
// file's pending record has shown nothing.
std::string_view unshown(const ChannelState& state, std::string_view record) {
  if (!state.hasPending) return record;
  return record.substr(std::min(state.pendingShown, record.size()));
}

bool canWrite(const ChannelState& state) {
  return state.output != nullptr || state.memory != nullptr;
}

// Closes the held file without raising anything: a pending record is ended first.
bool closeQuietly(ChannelState& state) {
  bool ok = true;
  if (state.hasPending && canWrite(state)) {
    ok = put(state, unshown(state, state.pending), /*endLine=*/true);
  }
  if (state.output != nullptr && !handOver(state)) ok = false;
  // A closed channel keeps no blocks: a record written to it meets the closed channel, and
  // nothing of this file reaches the next one the channel holds.
  state.gathered = std::string();
  state.gatheredLength = 0;
  state.readAhead = std::string();
  state.byteOrderMark = ByteOrderMark::kNone;
  dropReadAhead(state);
  state.memory = nullptr;
  clearPending(state);
  if (state.ownsFile) {
    std::FILE* file = state.output != nullptr ? state.output : state.input;
    if (file != nullptr && std::fclose(file) != 0) ok = false;
    state.input = nullptr;
    state.output = nullptr;
    state.ownsFile = false;
  } else if (state.output != nullptr && std::fflush(state.output) != 0) {
    ok = false;
  }
  return ok;
}

}  // namespace

void Channel::Closer::operator()(ChannelState* state) const noexcept {
  closeQuietly(*state);
  delete state;
}

// A channel made by its default constructor or moved from holds no state yet: it is closed,
// and gets a state of its own when it is first changed.
ChannelState& stateOf(Channel& channel) {
  if (channel.state_ == nullptr) [[unlikely]] channel.giveState();
  return *channel.state_;
}

void Channel::giveState() { state_.reset(new ChannelState); }

const ChannelState& stateOf(const Channel& channel) {
  return channel.state_ != nullptr ? *channel.state_ : kClosedState;
}

const std::string& Channel::name() const { return stateOf(*this).name; }
const std::string& Channel::fileName() const { return stateOf(*this).fileName; }
bool Channel::isConsole() const { return stateOf(*this).isConsole; }
std::FILE* Channel::inputStream() const { return stateOf(*this).input; }
std::FILE* Channel::outputStream() const { return stateOf(*this).output; }
std::int32_t Channel::recordsRead() const { return stateOf(*this).recordsRead; }
std::int32_t Channel::recordsWritten() const { return stateOf(*this).recordsWritten; }
bool Channel::recordCut() const { return stateOf(*this).recordCut; }

std::string fileDisplayName(const std::string& fileName) { return "fisierul '" + fileName + "'"; }

Channel makeConsole(std::FILE* in, std::FILE* out, bool echoInput, ConsoleDevice device) {
  Channel console;
  ChannelState& state = stateOf(console);
  state.name = kConsoleName;
  state.isConsole = true;
  state.input = in;
  state.output = out;
  state.echoInput = echoInput;
  state.device = device;
  return console;
}

Channel makeMemoryChannel(std::string& records, const std::string& name) {
  Channel channel;
  stateOf(channel).name = name;
  stateOf(channel).memory = &records;
  return channel;
}

void attachFile(Channel& channel, std::FILE* file, const std::string& fileName, bool forWriting) {
  close(channel);
  ChannelState& state = stateOf(channel);
  // Before any other use of the stream, as the C library requires.
  std::setvbuf(file, nullptr, _IONBF, 0);
  state.name = fileDisplayName(fileName);
  state.fileName = fileName;
  state.isConsole = false;
  state.input = forWriting ? nullptr : file;
  state.output = forWriting ? file : nullptr;
  state.ownsFile = true;
  state.echoInput = false;
  state.device = {};
  state.recordsRead = 0;
  state.recordsWritten = 0;
}

void nameInMessages(Channel& channel, const std::string& fileName) {
  stateOf(channel).name = fileDisplayName(fileName);
}

void close(Channel& channel) {
  ChannelState& state = stateOf(channel);
  const bool writing = state.output != nullptr && state.ownsFile;
  const Place place = filePlace(state);
  errno = 0;
  if (!closeQuietly(state) && writing) {
    throwOutputError(place, withReason("scrierea in fisier a esuat", errno,
                                       FileAction::kCreatingOrWriting));
  }
}

bool isOpen(const Channel& channel) {
  const ChannelState& state = stateOf(channel);
  return state.input != nullptr || canWrite(state);
}

bool readRecord(Channel& channel, std::string& record) {
  ChannelState& state = stateOf(channel);
  record.clear();
  state.recordCut = false;
  if (state.input == nullptr) return false;
  const bool any = state.isConsole ? readConsoleLine(state, record) : readFileLine(state, record);
  if (!any) {
    if (state.isConsole && state.hasPending && state.output != nullptr) {
      // End the prompt's screen line, so that the message that follows stands on its own.
      put(state, "\n");
      std::fflush(state.output);
      clearPending(state);
    }
    return false;
  }
  if (!record.empty() && record.back() == '\r') record.pop_back();
  if (record.size() > kLongestRecordBytes) {
    if (state.isConsole) throwLongLine(state);
    // The UTF-8 text of a UTF-16 file keeps whole characters.
    record.resize(isUtf16(state.byteOrderMark) ? cutAtCharacter(record, kLongestRecordBytes)
                                               : kLongestRecordBytes);
    state.recordCut = true;
  }
  // An answers file saved by an editor may begin with the UTF-8 byte-order mark.
  if (state.isConsole && state.recordsRead == 0 &&
      byteOrderMarkOf(record) == ByteOrderMark::kUtf8) {
    record.erase(0, static_cast<std::size_t>(byteOrderMarkSize(ByteOrderMark::kUtf8)));
  }
  ++state.recordsRead;
  if (state.isConsole) {
    // The answer's Enter ends a pending prompt on the screen.
    clearPending(state);
    if (state.echoInput && state.output != nullptr) put(state, record, /*endLine=*/true);
  }
  return true;
}

std::string readRecordOrStop(Channel& channel, std::string_view expected) {
  std::string record;
  if (!readRecord(channel, record)) throwEndOfInput(channel, expected);
  return record;
}

void throwEndOfInput(const Channel& channel, std::string_view expected) {
  const ChannelState& state = stateOf(channel);
  throwInputError({state.name, state.recordsRead + 1}, expected,
                  state.isConsole ? "sfarsitul intrarii" : "sfarsitul fisierului");
}

// Out of line, with external linkage, so that the common case of emitRecord stays small.
void emitAnyRecord(ChannelState& state, std::string_view record, bool keepPending);

void emitRecord(Channel& channel, std::string_view record, bool keepPending) {
  ChannelState& state = stateOf(channel);
  // Most records: a report's row, to a file whose gathered block has room for it and its line
  // end, with no record pending.
  if (!keepPending && !state.hasPending && hasRoom(state, record.size() + 2)) {
    appendToBlock(state, record, /*endLine=*/true);
    ++state.recordsWritten;
    return;
  }
  emitAnyRecord(state, record, keepPending);
}

// Ends or holds `record` on the channel, whatever the channel and whatever it holds.
void emitAnyRecord(ChannelState& state, std::string_view record, bool keepPending) {
  if (!canWrite(state)) {
    throwOutputError(writePlace(state), "canalul nu este deschis pentru scriere");
  }
  bool ok = true;
  if (keepPending) {
    // The console shows a pending record at once; a file gets it whole when it ends.
    if (state.isConsole) {
      ok = put(state, unshown(state, record)) && std::fflush(state.output) == 0;
    }
    holdPending(state, record, state.isConsole ? record.size() : 0);
  } else {
    ok = put(state, unshown(state, record), /*endLine=*/true);
    clearPending(state);
    ++state.recordsWritten;
  }
  if (!ok) {
    throwOutputError(writePlace(state),
                     withReason("scrierea a esuat", errno, FileAction::kCreatingOrWriting));
  }
}

void flush(Channel& channel) {
  ChannelState& state = stateOf(channel);
  errno = 0;
  if (state.output != nullptr && (!handOver(state) || std::fflush(state.output) != 0)) {
    throwOutputError(filePlace(state),
                     withReason("scrierea a esuat", errno, FileAction::kCreatingOrWriting));
  }
}

std::string_view pendingRecord(const Channel& channel) { return stateOf(channel).pending; }

Place placeOf(const Channel& channel) {
  return {stateOf(channel).name, stateOf(channel).recordsRead};
}

}  // namespace alocare::text
