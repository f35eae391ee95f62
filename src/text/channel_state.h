// What a channel keeps between calls, and the rules that hold between its members. Only the
// channel's own files (channel.cpp, file_reading.cpp, file_writing.cpp) include this header;
// everyone else uses text/channel.h.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "text/channel.h"
#include "text/utf16.h"

namespace alocare::text {

struct ChannelState {
  std::string name;               // for messages: "consola" or "fisierul '<name>'"
  std::string fileName;           // the file's name as opened; empty for the console
  bool isConsole = false;
  std::FILE* input = nullptr;     // console input, or the file open for reading
  std::FILE* output = nullptr;    // console output, or the file open for writing
  std::string* memory = nullptr;  // an in-memory channel's records; not owned
  bool ownsFile = false;          // files are closed with the channel; the console is not
  bool echoInput = false;         // console only: write back each line read
  ConsoleDevice device;           // console only: a screen and keyboard that convert the text
  // A record left open by a layout that reached $. Empty when !hasPending.
  std::string pending;
  bool hasPending = false;
  std::size_t pendingShown = 0;   // console: how much of `pending` is already on the screen
  // A written file's finished records not yet handed to the stream: the first
  // `gatheredLength` bytes of `gathered`, which go over a block at a time (at a flush, a close,
  // or when the block is full).
  std::string gathered;
  std::size_t gatheredLength = 0;
  // A file being read: the bytes from `readAheadAt` to `readAheadEnd` of `readAhead` have been
  // read from the stream and not yet handed out as records.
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
  bool recordCut = false;  // the record last read was cut to kLongestRecordBytes
};

ChannelState& stateOf(Channel& channel);
const ChannelState& stateOf(const Channel& channel);

}  // namespace alocare::text
