#include "text/file_writing.h"

#include <cerrno>
#include <cstring>
#include <utility>

namespace alocare::text {

namespace {

// A file's records are gathered up to this many bytes before they go to its stream: a stdio
// call per record cost more than laying the record out, and a report writes thousands.
constexpr std::size_t kGatheredBlockSize = 16384;

}  // namespace

bool writeToStream(std::string_view bytes, std::FILE* file) {
  errno = 0;
  // The error mark too: an unbuffered stream over a device of its own (fopencookie) may count
  // bytes as written that its device refused.
  return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() &&
         std::ferror(file) == 0;
}

bool gather(ChannelState& state, std::string_view bytes, bool endLine) {
  const std::size_t size = bytes.size() + (endLine ? 2 : 0);
  if (!hasRoom(state, size)) {
    if (!handOver(state)) return false;
    if (size > kGatheredBlockSize) {
      return writeToStream(bytes, state.output) &&
             (!endLine || writeToStream("\r\n", state.output));
    }
    state.gathered.resize(kGatheredBlockSize);
  }
  appendToBlock(state, bytes, endLine);
  return true;
}

bool handOver(ChannelState& state) {
  const std::size_t length = std::exchange(state.gatheredLength, 0);
  return length == 0 || writeToStream({state.gathered.data(), length}, state.output);
}

}  // namespace alocare::text
