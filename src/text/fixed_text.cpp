/*
 * Stores, trims and reads back the blank-padded fixed texts and their NUL-terminated forms, for
 * file names among others.
 */
#include "text/fixed_text.h"

#include <algorithm>

namespace alocare::text {

void storeText(std::span<char> target, std::string_view value) {
  // Storing "abc" in 5 characters gives "abc  "; storing "abcdef" gives "abcde".
  const std::size_t kept = std::min(target.size(), value.size());
  std::copy_n(value.begin(), kept, target.begin());
  std::fill(target.begin() + static_cast<std::ptrdiff_t>(kept), target.end(), ' ');
}

std::int32_t trimmedLength(std::string_view chars) {
  const std::size_t last = chars.find_last_not_of(' ');
  return last == std::string_view::npos ? 0 : static_cast<std::int32_t>(last + 1);
}

std::string_view trimmed(std::string_view chars) {
  return chars.substr(0, static_cast<std::size_t>(trimmedLength(chars)));
}

std::string_view beforeNul(std::string_view chars) {
  // find returns npos when there is no NUL, and min turns that into the whole size.
  return chars.substr(0, std::min(chars.find('\0'), chars.size()));
}

void storeCString(std::span<char> target, std::string_view value) {
  storeText(target, value);
  // When value fills the target exactly, no NUL is written.
  if (value.size() < target.size()) target[value.size()] = '\0';
}

std::string fileNameOf(std::string_view chars) {
  // The NUL cut comes first, so "a.txt  \0xx" gives "a.txt".
  return std::string(trimmed(beforeNul(chars)));
}

}  // namespace alocare::text
