// How a channel writes a file: its finished records gathered into a block, which goes to the
// stream when it is full, at a flush and at the close. Internal to the channel (channel.cpp and
// file_writing.cpp); callers use text/channel.h.
#pragma once

#include <cstdio>
#include <cstring>
#include <string_view>

#include "text/channel_state.h"

namespace alocare::text {

// Writes `bytes` to `file` with errno cleared first, so that a failure's reason is its own;
// false on a short write, or when the stream is marked in error.
bool writeToStream(std::string_view bytes, std::FILE* file);

// Whether the file's gathered block is there and has room for `size` more bytes.
inline bool hasRoom(const ChannelState& state, std::size_t size) {
  return state.gatheredLength + size <= state.gathered.size();
}

// Appends `bytes`, and CR LF after them with `endLine`, to the gathered block.
// REQUIRES: hasRoom for them.
inline void appendToBlock(ChannelState& state, std::string_view bytes, bool endLine) {
  char* const at = state.gathered.data() + state.gatheredLength;
  std::memcpy(at, bytes.data(), bytes.size());
  if (endLine) std::memcpy(at + bytes.size(), "\r\n", 2);
  state.gatheredLength += bytes.size() + (endLine ? 2 : 0);
}

// Adds `bytes`, and CR LF after them with `endLine`, to the file's gathered records, handing
// the block over first when they would overflow it (or making it, the first time); a record
// larger than a block goes to the stream as it is. False on a short write.
bool gather(ChannelState& state, std::string_view bytes, bool endLine);

// Hands the gathered records to the file's stream; false on a short write.
bool handOver(ChannelState& state);

}  // namespace alocare::text
