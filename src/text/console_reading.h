// How a channel reads the console: one line at a time, never past it, since what follows is
// the next answer, not yet typed. Internal to the channel (channel.cpp and console_reading.cpp);
// callers use text/channel.h.
#pragma once

#include <string>

#include "text/channel_state.h"

namespace alocare::text {

// Reads the next console line into `record` (empty), without its '\n', from the platform's
// keyboard where it has one; false at the end of input or on a read error. The prompt is put
// on the screen first, since the program then blocks for its answer. A line that goes on past
// kLongestRecordBytes is an input error (throwLongLine) before the rest is read.
bool readConsoleLine(ChannelState& state, std::string& record);

// A console line that goes on past kLongestRecordBytes: an input error at that line, raised
// before the rest is read, since an endless input would never end it.
[[noreturn]] void throwLongLine(const ChannelState& state);

}  // namespace alocare::text
