// How a channel reads a file: a block at a time, its lines cut from the block (text/lines.h),
// a UTF-16 file decoded to UTF-8 block by block (text/utf16.h). Internal to the channel
// (channel.cpp, console_reading.cpp and file_reading.cpp); callers use text/channel.h.
#pragma once

#include <cstddef>
#include <string>

#include "text/channel_state.h"

namespace alocare::text {

// The bytes of a line that a read gathers: a record's, and one more, so that a longer line is
// known to be cut.
inline constexpr std::size_t kGatheredLineBytes = kLongestRecordBytes + 1;

bool isUtf16(ByteOrderMark mark);

// Appends the next line of the file to `record`, without its line end: CR LF, LF or a lone CR
// (a last line may have none), as far as a line is gathered (kGatheredLineBytes), setting
// state.recordCut when some of it is left out. Returns false, appending nothing, at the end
// of input or on a read error. Malformed UTF-16 is an input error at its line.
bool readFileLine(ChannelState& state, std::string& record);

// Forgets what was read ahead, when the stream moves or closes.
void dropReadAhead(ChannelState& state);

}  // namespace alocare::text
