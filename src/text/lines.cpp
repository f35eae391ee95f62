/*
 * Finds and strips line ends in bytes. splitRecords calls findLineEnd on the rest of the input
 * each time, so each record keeps its own line end; withoutLineEnd removes that end again.
 */
#include "text/lines.h"

#include <cstring>

namespace alocare::text {

std::size_t findLineEnd(std::string_view bytes) {
  // memchr finds each byte fast; the CR is looked for only before the first LF.
  const auto* start = bytes.data();
  const auto* newline = static_cast<const char*>(std::memchr(start, '\n', bytes.size()));
  const std::size_t before =
      newline == nullptr ? bytes.size() : static_cast<std::size_t>(newline - start);
  const auto* carriageReturn = static_cast<const char*>(std::memchr(start, '\r', before));
  if (carriageReturn != nullptr) return static_cast<std::size_t>(carriageReturn - start);
  return newline == nullptr ? std::string_view::npos : before;
}

std::vector<std::string> splitRecords(std::string_view bytes) {
  std::vector<std::string> records;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t found = findLineEnd(bytes.substr(start));
    if (found == std::string_view::npos) {
      records.emplace_back(bytes.substr(start));
      break;
    }
    std::size_t end = start + found;
    // A CR directly followed by an LF is one line end. For "a\r\nb", found is 1, end moves to 2,
    // the record is "a\r\n", and "b" becomes the last record.
    if (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') ++end;
    records.emplace_back(bytes.substr(start, end + 1 - start));
    start = end + 1;
  }
  return records;
}

std::string_view withoutLineEnd(std::string_view record) {
  if (record.ends_with('\n')) record.remove_suffix(1);
  // Runs after the LF is removed, so CR LF and a lone CR are both stripped.
  if (record.ends_with('\r')) record.remove_suffix(1);
  return record;
}

}  // namespace alocare::text
