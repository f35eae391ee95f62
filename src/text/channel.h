// Channels: where records go to and come from. The console, the two numbered file channels of
// a run (1: the group file, then the result file; 2: a chosen seed file, then the new seed
// file), and in-memory channels that collect records instead of writing a file.
#pragma once

#include <cstdint>
#include <cstdio>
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

struct Channel {
  std::string name;               // for messages: "consola" or "fisierul '<name>'"
  std::string fileName;           // the file's name as opened; empty for the console
  bool isConsole = false;
  std::FILE* input = nullptr;     // console input, or the file open for reading
  std::FILE* output = nullptr;    // console output, or the file open for writing
  std::string* memory = nullptr;  // an in-memory channel's records; not owned
  bool ownsFile = false;          // files are closed with the channel; the console is not
  bool echoInput = false;         // console only: write back each line read
  ConsoleDevice device;           // console only: a screen and keyboard that convert the text
  // A record left open by a layout that reached $. Written by channel.cpp alone (emitRecord,
  // readRecord, close); others read it through pendingRecord(). Empty when !hasPending.
  std::string pending;
  bool hasPending = false;
  std::size_t pendingShown = 0;   // console: how much of `pending` is already on the screen
  // A written file's finished records not yet handed to the C stream: the first
  // `gatheredLength` bytes of `gathered`, which go over a block at a time (at a flush, a close,
  // or when the block is full). Written by channel.cpp alone.
  std::string gathered;
  std::size_t gatheredLength = 0;
  // A file being read: the bytes from `readAheadAt` to `readAheadEnd` of `readAhead` have been
  // read from the stream and not yet handed out as records. Written by channel.cpp alone.
  std::string readAhead;
  std::size_t readAheadAt = 0;
  std::size_t readAheadEnd = 0;
  // The last line read ended in a CR: a LF that comes next is the rest of its CR LF.
  bool afterCarriageReturn = false;
  // A file being read: the byte-order mark it starts with (readByteOrderMark), and for a UTF-16
  // file the decoding of its blocks into the UTF-8 text that readAhead holds.
  ByteOrderMark byteOrderMark = ByteOrderMark::kNone;
  Utf16Decoding utf16;
  std::int32_t recordsRead = 0;
  std::int32_t recordsWritten = 0;
  // A file's record last read was longer than kLongestRecordBytes and holds only its first
  // bytes. Written by channel.cpp alone.
  bool recordCut = false;

  Channel() = default;
  Channel(const Channel&) = delete;
  Channel& operator=(const Channel&) = delete;
  Channel(Channel&& other) noexcept;
  Channel& operator=(Channel&& other) noexcept;
  // Closes a held file as it stands, ending a pending record; failures are ignored here,
  // since this runs while an error stop is already on its way out.
  ~Channel();
};

// The most bytes of one line that a read keeps. No line the program reads needs more (a group
// file's 80 columns, a path, an answer, a pair of seeds), and so an endless or huge input
// (a file of zero bytes without a line end) is never gathered into memory.
inline constexpr std::size_t kLongestRecordBytes = 65536;
// What a message says was expected where a line goes on past it.
inline constexpr std::string_view kShortLineExpected = "o linie de cel mult 65536 de octeti";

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
void attachFile(Channel& channel, std::FILE* file, const std::string& fileName, bool forWriting);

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
// kLongestRecordBytes keeps its first bytes, the rest of it is skipped and channel.recordCut is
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
