#include "text/channel.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "text/failure_reason.h"
#include "text/file_reading.h"
#include "text/utf8.h"

namespace alocare::text {

namespace {

constexpr const char* kConsoleName = "consola";

Place writePlace(const Channel& channel) {
  return {channel.name, channel.recordsWritten + 1};
}

// A flush or a close writes out whatever was buffered, many records perhaps: it names the file
// alone, no line.
Place filePlace(const Channel& channel) { return {channel.name, 0}; }

// A file's records are gathered up to this many bytes before they go to its stream: a stdio
// call per record cost more than laying the record out, and a report writes thousands.
constexpr std::size_t kGatheredBlockSize = 16384;

// Writes `bytes` to `file` with errno cleared first, so that a failure's reason is its own;
// false on a short write.
bool writeToStream(std::string_view bytes, std::FILE* file) {
  errno = 0;
  return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

// Hands the gathered records to the file's stream; false on a short write.
bool handOver(Channel& channel) {
  const std::size_t length = std::exchange(channel.gatheredLength, 0);
  return length == 0 || writeToStream({channel.gathered.data(), length}, channel.output);
}

// Whether the file's gathered block is there and has room for `size` more bytes.
bool hasRoom(const Channel& channel, std::size_t size) {
  return channel.gatheredLength + size <= channel.gathered.size();
}

// Appends `bytes`, and CR LF after them with `endLine`, to the gathered block.
// REQUIRES: hasRoom for them.
void appendToBlock(Channel& channel, std::string_view bytes, bool endLine) {
  char* const at = channel.gathered.data() + channel.gatheredLength;
  std::memcpy(at, bytes.data(), bytes.size());
  if (endLine) std::memcpy(at + bytes.size(), "\r\n", 2);
  channel.gatheredLength += bytes.size() + (endLine ? 2 : 0);
}

// Adds `bytes`, and CR LF after them with `endLine`, to the file's gathered records, handing
// the block over first when they would overflow it (or making it, the first time); a record
// larger than a block goes to the stream as it is.
bool gather(Channel& channel, std::string_view bytes, bool endLine) {
  const std::size_t size = bytes.size() + (endLine ? 2 : 0);
  if (!hasRoom(channel, size)) {
    if (!handOver(channel)) return false;
    if (size > kGatheredBlockSize) {
      return writeToStream(bytes, channel.output) &&
             (!endLine || writeToStream("\r\n", channel.output));
    }
    channel.gathered.resize(kGatheredBlockSize);
  }
  appendToBlock(channel, bytes, endLine);
  return true;
}

// Writes `bytes` whole to the channel's output, followed by the line end with `endLine` (CR LF
// in a file and in memory, a plain line end on the console, to which the C library adds a CR
// where the platform wants one); false on a short write.
bool put(Channel& channel, std::string_view bytes, bool endLine = false) {
  if (channel.memory != nullptr) {
    channel.memory->append(bytes);
    if (endLine) channel.memory->append("\r\n");
    return true;
  }
  if (!channel.isConsole) return gather(channel, bytes, endLine);
  const std::string_view lineEnd = endLine ? "\n" : "";
  if (channel.device.write != nullptr) {
    errno = 0;
    return (bytes.empty() || channel.device.write(channel.output, bytes)) &&
           (lineEnd.empty() || channel.device.write(channel.output, lineEnd));
  }
  return writeToStream(bytes, channel.output) && writeToStream(lineEnd, channel.output);
}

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

// A console line that goes on past kLongestRecordBytes: an input error at that line, raised
// before the rest is read, since an endless input would never end it.
[[noreturn]] void throwLongLine(const Channel& channel) {
  throwInputError({channel.name, channel.recordsRead + 1}, kShortLineExpected,
                  "o linie mai lunga");
}

// The one way a pending record ends, without writing anything.
void clearPending(Channel& channel) {
  channel.pending.clear();
  channel.hasPending = false;
  channel.pendingShown = 0;
}

// Leaves `record` open on `channel`, the first `shown` bytes of it already on the screen.
void holdPending(Channel& channel, std::string_view record, std::size_t shown) {
  channel.pending.assign(record);
  channel.hasPending = true;
  channel.pendingShown = shown;
}

// What of `record` is not on the screen yet: a pending console record is partly there. A
// file's pending record has shown nothing.
std::string_view unshown(const Channel& channel, std::string_view record) {
  if (!channel.hasPending) return record;
  return record.substr(std::min(channel.pendingShown, record.size()));
}

bool canWrite(const Channel& channel) {
  return channel.output != nullptr || channel.memory != nullptr;
}

// Closes the held file without raising anything: a pending record is ended first.
bool closeQuietly(Channel& channel) {
  bool ok = true;
  if (channel.hasPending && canWrite(channel)) {
    ok = put(channel, unshown(channel, channel.pending), /*endLine=*/true);
  }
  if (channel.output != nullptr && !handOver(channel)) ok = false;
  // A closed channel keeps no blocks: a record written to it meets the closed channel, and
  // nothing of this file reaches the next one the channel holds.
  channel.gathered = std::string();
  channel.gatheredLength = 0;
  channel.readAhead = std::string();
  channel.byteOrderMark = ByteOrderMark::kNone;
  dropReadAhead(channel);
  channel.memory = nullptr;
  clearPending(channel);
  if (channel.ownsFile) {
    std::FILE* file = channel.output != nullptr ? channel.output : channel.input;
    if (file != nullptr && std::fclose(file) != 0) ok = false;
    channel.input = nullptr;
    channel.output = nullptr;
    channel.ownsFile = false;
  } else if (channel.output != nullptr && std::fflush(channel.output) != 0) {
    ok = false;
  }
  return ok;
}

}  // namespace

std::string fileDisplayName(const std::string& fileName) { return "fisierul '" + fileName + "'"; }

Channel::Channel(Channel&& other) noexcept { *this = std::move(other); }

Channel& Channel::operator=(Channel&& other) noexcept {
  if (this != &other) {
    closeQuietly(*this);
    name = std::move(other.name);
    fileName = std::move(other.fileName);
    isConsole = other.isConsole;
    input = std::exchange(other.input, nullptr);
    output = std::exchange(other.output, nullptr);
    memory = std::exchange(other.memory, nullptr);
    ownsFile = std::exchange(other.ownsFile, false);
    echoInput = other.echoInput;
    device = other.device;
    pending = std::exchange(other.pending, {});
    hasPending = std::exchange(other.hasPending, false);
    pendingShown = std::exchange(other.pendingShown, 0);
    gathered = std::exchange(other.gathered, {});
    gatheredLength = std::exchange(other.gatheredLength, 0);
    readAhead = std::exchange(other.readAhead, {});
    readAheadAt = std::exchange(other.readAheadAt, 0);
    readAheadEnd = std::exchange(other.readAheadEnd, 0);
    afterCarriageReturn = std::exchange(other.afterCarriageReturn, false);
    byteOrderMark = std::exchange(other.byteOrderMark, ByteOrderMark::kNone);
    utf16 = std::exchange(other.utf16, {});
    recordsRead = other.recordsRead;
    recordsWritten = other.recordsWritten;
    recordCut = other.recordCut;
  }
  return *this;
}

Channel::~Channel() { closeQuietly(*this); }

Channel makeConsole(std::FILE* in, std::FILE* out, bool echoInput, ConsoleDevice device) {
  Channel console;
  console.name = kConsoleName;
  console.isConsole = true;
  console.input = in;
  console.output = out;
  console.echoInput = echoInput;
  console.device = device;
  return console;
}

Channel makeMemoryChannel(std::string& records, const std::string& name) {
  Channel channel;
  channel.name = name;
  channel.memory = &records;
  return channel;
}

void attachFile(Channel& channel, std::FILE* file, const std::string& fileName, bool forWriting) {
  close(channel);
  channel.name = fileDisplayName(fileName);
  channel.fileName = fileName;
  channel.isConsole = false;
  channel.input = forWriting ? nullptr : file;
  channel.output = forWriting ? file : nullptr;
  channel.ownsFile = true;
  channel.echoInput = false;
  channel.device = {};
  channel.recordsRead = 0;
  channel.recordsWritten = 0;
}

void close(Channel& channel) {
  const bool writing = channel.output != nullptr && channel.ownsFile;
  const Place place = filePlace(channel);
  errno = 0;
  if (!closeQuietly(channel) && writing) {
    throwOutputError(place, withReason("scrierea in fisier a esuat", errno,
                                       FileAction::kCreatingOrWriting));
  }
}

bool isOpen(const Channel& channel) { return channel.input != nullptr || canWrite(channel); }

bool readRecord(Channel& channel, std::string& record) {
  record.clear();
  channel.recordCut = false;
  if (channel.input == nullptr) return false;
  if (channel.isConsole) {
    // The prompt must be on the screen before the program blocks for its answer.
    if (channel.output != nullptr) std::fflush(channel.output);
  }
  bool any = false;
  if (channel.isConsole && channel.device.readLine != nullptr) {
    any = channel.device.readLine(channel.input, record);
  } else if (channel.isConsole) {
    bool ended = false;
    while (!ended && readConsoleChunk(channel.input, record, ended)) {
      any = true;
      if (record.size() > kGatheredLineBytes) throwLongLine(channel);
    }
  } else {
    any = readFileLine(channel, record);
  }
  if (!any) {
    if (channel.isConsole && channel.hasPending && channel.output != nullptr) {
      // End the prompt's screen line, so that the message that follows stands on its own.
      put(channel, "\n");
      std::fflush(channel.output);
      clearPending(channel);
    }
    return false;
  }
  if (!record.empty() && record.back() == '\r') record.pop_back();
  if (record.size() > kLongestRecordBytes) {
    if (channel.isConsole) throwLongLine(channel);
    // The UTF-8 text of a UTF-16 file keeps whole characters.
    record.resize(isUtf16(channel.byteOrderMark) ? cutAtCharacter(record, kLongestRecordBytes)
                                                 : kLongestRecordBytes);
    channel.recordCut = true;
  }
  // An answers file saved by an editor may begin with the UTF-8 byte-order mark.
  if (channel.isConsole && channel.recordsRead == 0 &&
      byteOrderMarkOf(record) == ByteOrderMark::kUtf8) {
    record.erase(0, static_cast<std::size_t>(byteOrderMarkSize(ByteOrderMark::kUtf8)));
  }
  ++channel.recordsRead;
  if (channel.isConsole) {
    // The answer's Enter ends a pending prompt on the screen.
    clearPending(channel);
    if (channel.echoInput && channel.output != nullptr) {
      put(channel, record, /*endLine=*/true);
    }
  }
  return true;
}

std::string readRecordOrStop(Channel& channel, std::string_view expected) {
  std::string record;
  if (!readRecord(channel, record)) throwEndOfInput(channel, expected);
  return record;
}

void throwEndOfInput(const Channel& channel, std::string_view expected) {
  throwInputError({channel.name, channel.recordsRead + 1}, expected,
                  channel.isConsole ? "sfarsitul intrarii" : "sfarsitul fisierului");
}

void emitRecord(Channel& channel, std::string_view record, bool keepPending) {
  // Most records: a report's row, to a file whose gathered block has room for it and its line
  // end, with no record pending.
  if (!keepPending && !channel.hasPending && hasRoom(channel, record.size() + 2)) {
    appendToBlock(channel, record, /*endLine=*/true);
    ++channel.recordsWritten;
    return;
  }
  if (!canWrite(channel)) {
    throwOutputError(writePlace(channel), "canalul nu este deschis pentru scriere");
  }
  bool ok = true;
  if (keepPending) {
    // The console shows a pending record at once; a file gets it whole when it ends.
    if (channel.isConsole) {
      ok = put(channel, unshown(channel, record)) && std::fflush(channel.output) == 0;
    }
    holdPending(channel, record, channel.isConsole ? record.size() : 0);
  } else {
    ok = put(channel, unshown(channel, record), /*endLine=*/true);
    clearPending(channel);
    ++channel.recordsWritten;
  }
  if (!ok) {
    throwOutputError(writePlace(channel),
                     withReason("scrierea a esuat", errno, FileAction::kCreatingOrWriting));
  }
}

void flush(Channel& channel) {
  errno = 0;
  if (channel.output != nullptr && (!handOver(channel) || std::fflush(channel.output) != 0)) {
    throwOutputError(filePlace(channel),
                     withReason("scrierea a esuat", errno, FileAction::kCreatingOrWriting));
  }
}

std::string_view pendingRecord(const Channel& channel) { return channel.pending; }

Place placeOf(const Channel& channel) { return {channel.name, channel.recordsRead}; }

}  // namespace alocare::text
