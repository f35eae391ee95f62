// Where lines end: in CR LF, in LF, or in a CR alone (older Mac editors, Excel's "CSV
// (Macintosh)"). The one rule that the channel's line reader (text/channel.h) and the splitting
// of a whole file held in memory share.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace alocare::text {

// The position of the first line end in `bytes`, its first CR or LF; npos when there is none.
std::size_t findLineEnd(std::string_view bytes);

// Splits file bytes into records, each with its line end (CR LF, LF or a lone CR), so that
// records compare byte for byte, line ends included. A last record without a line end counts.
std::vector<std::string> splitRecords(std::string_view bytes);

// `record` without its line end (CR LF, LF, CR or none).
std::string_view withoutLineEnd(std::string_view record);

}  // namespace alocare::text
