// Channels: where records go to and come from. The console, the two numbered file channels of
// a run (1: the group file, then the result file; 2: a chosen seed file, then the new seed
// file), and in-memory channels that collect records instead of writing a file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "text/error_stop.h"
#include "text/utf16.h"

namespace alocare::text {

// How the console's text reaches a screen and comes from a keyboard that convert it (a Windows
// console speaks UTF-16; the platform supplies the device). A null member leaves that way to
// the bytes of the C stream, as for a redirected console.
struct ConsoleDevice {
  // Shows `bytes` (the program's text, line ends as '\n') on the screen behind `output`;
  // false when that fails.
  bool (*write)(std::FILE* output, std::string_view bytes) = nullptr;
  // Reads one typed line from the keyboard behind `input` into `line`, as UTF-8 without its
  // line end; false at the end of the input or when the read fails.
  bool (*readLine)(std::FILE* input, std::string& line) = nullptr;
};

// The state a channel keeps between calls (text/channel_state.h): its stream or memory, the
// record left open, the blocks read ahead and written behind, its counts. Only the channel's own
// files see inside it.
struct ChannelState;

// One channel: closed, the console, a file, or memory. Built by makeConsole,
// makeMemoryChannel and attachFile, used through the functions below. A channel owns the file
// it holds and closes it as it stands when it is destroyed or assigned over (a pending record
// ended, what it gathered written out). A moved-from channel is closed and named nothing, as
// a new one is.
class Channel {
 public:
  Channel() = default;  // closed, named nothing
  Channel(Channel&&) noexcept = default;
  Channel& operator=(Channel&&) noexcept = default;
  ~Channel() = default;

  // For messages: "consola", "fisierul '<name>'", or an in-memory channel's own name.
  const std::string& name() const;
  // The file's name as opened; empty for the console and memory.
  const std::string& fileName() const;
  bool isConsole() const;
  // The stream read (console input or a file), or null; for the platform's own calls on it.
  std::FILE* inputStream() const;
  // The stream written (console output or a file), or null.
  std::FILE* outputStream() const;
  std::int32_t recordsRead() const;
  std::int32_t recordsWritten() const;
  // The record last read from a file was longer than kLongestRecordBytes and holds only its
  // first bytes.
  bool recordCut() const;

 private:
  struct Closer {
    void operator()(ChannelState* state) const noexcept;
  };
  std::unique_ptr<ChannelState, Closer> state_;

  void giveState();

  friend ChannelState& stateOf(Channel& channel);
  friend const ChannelState& stateOf(const Channel& channel);
};

// The most bytes of one line that a read keeps. No line the program reads needs more (a group
// file's 80 columns, a path, an answer, a pair of seeds), and so an endless or huge input
// (a file of zero bytes without a line end) is never gathered into memory.
inline constexpr std::size_t kLongestRecordBytes = 65536;
// What a message says was expected, and found, where a line goes on past it.
inline constexpr std::string_view kShortLineExpected = "o linie de cel mult 65536 de octeti";
inline constexpr std::string_view kLongLineFound = "o linie mai lunga";

// The console of a run, and its two file channels.
struct Channels {
  Channel console;
  Channel file1;
  Channel file2;
};

// A console channel over `in` and `out`, which stay owned by the caller, written and read
// through `device` where it has a member. With `echoInput` (an input that is no terminal) every
// line read is written back right after the prompt it answers, so that the transcript of a
// scripted run reads as the screen of an interactive one does.
Channel makeConsole(std::FILE* in, std::FILE* out, bool echoInput, ConsoleDevice device = {});

// An in-memory channel named `name` whose records, each ended by CR LF as in a file, are
// appended to `records`, which must outlive the channel. Writing to it never fails; reading
// from it finds the end of input.
Channel makeMemoryChannel(std::string& records, const std::string& name);

// Puts `file`, opened by the caller for writing (or reading when !forWriting), on `channel`,
// closing what it held first. The channel owns `file` from here on. REQUIRES: file != nullptr.
// The channel never opens a file itself: the platform layer opens it and hands it over here.
// The channel reads and writes the file a block at a time itself, so the C library's own
// buffer is switched off: one copy of the bytes between the program and the system.
void attachFile(Channel& channel, std::FILE* file, const std::string& fileName, bool forWriting);

// Names the file on `channel` in messages by `fileName` instead of the name it was opened by
// (a temporary file that stands for the file it becomes).
void nameInMessages(Channel& channel, const std::string& fileName);

// Ends a pending record, flushes and closes the file held. A failed write, flush or close of
// a written file is an output error naming the file. Does nothing when no file is held.
void close(Channel& channel);

bool isOpen(const Channel& channel);

// Reads the next record, without its line end. In a file a line ends in CR LF, in LF or in a
// CR alone (the line end of older Mac editors, and of Excel's "CSV (Macintosh)"); the console
// is read one line at a time, up to its '\n' (a CR before it dropped). Returns false at the end
// of input, or on a read error (the readers that handle the end themselves treat both alike).
// A pending console prompt is ended by the answer, as the Enter that ends it does on the
// screen. A byte-order mark (EF BB BF) at the start of the console's first line is dropped: an
// answers file saved by Notepad or PowerShell starts with one. A file's line longer than
// kLongestRecordBytes keeps its first bytes, the rest of it is skipped and recordCut() is
// set; a console line that long is an input error, since the console may never end it.
bool readRecord(Channel& channel, std::string& record);

// How reading a whole file ended.
enum class WholeFileRead : std::uint8_t { kRead, kTooLarge, kFailed };

// Reads the rest of the file open for reading on `channel` into `bytes`, as it stands: no line
// split off, no byte-order mark read. A file of more than `largest` bytes is kTooLarge, and no
// more than that is ever held; a read error is kFailed. REQUIRES: no byte-order mark was read.
WholeFileRead readWholeFile(Channel& channel, std::string& bytes, std::size_t largest);

// Like readRecord, but the end of input is an input error that says `expected` was wanted.
std::string readRecordOrStop(Channel& channel, std::string_view expected);

// Raises the input error of an input that ended where `expected` was wanted: at the line after
// the last one read, "sfarsitul intrarii" found on the console, "sfarsitul fisierului" in a file.
[[noreturn]] void throwEndOfInput(const Channel& channel, std::string_view expected);

// Goes back to the first record of a file open for reading (after its byte-order mark, when
// readByteOrderMark found one).
void rewind(Channel& channel);

// Looks at the start of the file open for reading on `channel` for a byte-order mark and
// returns it; the file is read from then on, from its first line after the mark, as the text
// the mark tells: UTF-8 as it stands, UTF-16 (little- or big-endian) as the UTF-8 text it holds.
// No mark leaves the file's bytes as they stand. Where a UTF-16 file holds half of a surrogate
// pair or ends in half a code unit, readRecord reads the lines before it and then raises an
// input error at the line that holds it.
ByteOrderMark readByteOrderMark(Channel& channel);

// Ends `record` on `channel`: the whole record and its line end (CR LF in a file, a plain line
// end on the console, to which the C library adds a CR where the platform wants one), or, when
// `keepPending`, keeps it open for the next write (shown at once on the console). A write
// failure is an output error; a file's records reach its stream a block at a time, so a full
// disk may show at a later record, or at the flush or close.
void emitRecord(Channel& channel, std::string_view record, bool keepPending);

// The record left open on `channel` by a layout that reached $, which the next write
// continues; empty when no record is open. Valid until the channel next changes.
std::string_view pendingRecord(const Channel& channel);

// Hands everything written so far to the system: the console before a read or a wait, a file
// before it is forced onto the disk. A failed write is an output error naming the file.
void flush(Channel& channel);

// How messages name a file: "fisierul '<name>'".
std::string fileDisplayName(const std::string& fileName);

// The channel's name and the number of the record last read, for messages.
Place placeOf(const Channel& channel);

}  // namespace alocare::text
