// Opening a file that exists onto a channel: the platform opens it (files.h, which refuses what
// is no regular file) and hands the open stream to the channel, which owns it from then on. The
// text layer's channels take open streams alone and never open a file themselves.
#pragma once

#include <string>

#include "text/channel.h"

namespace alocare::shell {

// Opens an existing file for reading on `channel`, closing what it held first.
// Returns false when the file cannot be opened; the channel then holds nothing.
bool openExisting(text::Channel& channel, const std::string& fileName);

// Like openExisting, but a failed open is an error stop naming the file.
void openExistingOrStop(text::Channel& channel, const std::string& fileName);

}  // namespace alocare::shell
