// Where a read takes its records from: a channel, or a text variable read as one record.
// Shared by the layout reader and the list-directed reader, so that both report the same
// place and the same end of input.
#pragma once

#include <string>
#include <string_view>

#include "text/channel.h"
#include "text/error_stop.h"

namespace alocare::text {

// What both readers say they expected where an integer does not read.
inline constexpr std::string_view kExpectedInteger = "un numar intreg";

struct RecordSource {
  Channel* channel = nullptr;    // null for a text variable
  std::string_view text;         // the text variable's characters
  Place textPlace;               // how a text variable is named in messages
  bool textTaken = false;

  static RecordSource of(Channel& channel) { return RecordSource{&channel, {}, {}, false}; }
  static RecordSource of(std::string_view record, const Place& where) {
    return RecordSource{nullptr, record, where, false};
  }

  // Reads the next record; false at the end of input. A file's record that was cut
  // (kLongestRecordBytes) is an input error: its values would be read in part.
  bool next(std::string& record) {
    if (channel != nullptr) {
      if (!readRecord(*channel, record)) return false;
      if (channel->recordCut()) throwInputError(placeOf(*channel), kShortLineExpected, kLongLineFound);
      return true;
    }
    if (textTaken) return false;
    record.assign(text);
    textTaken = true;
    return true;
  }

  // The place of the record read last.
  Place place() const { return channel != nullptr ? placeOf(*channel) : textPlace; }

  // Raises the input error for an input that ended where `expected` was wanted.
  [[noreturn]] void endOfInput(std::string_view expected) const {
    if (channel != nullptr) throwEndOfInput(*channel, expected);
    throwInputError(textPlace, expected, "sfarsitul textului");
  }
};

}  // namespace alocare::text
