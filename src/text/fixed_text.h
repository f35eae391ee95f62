// Fixed texts: a text of a declared number of single-byte characters that always holds exactly
// that many, blank-padded or cut on the right, like every text of the run state.
// Callers may rely on: positions count from 1; only the blank (code 32) counts as blank for the
// trimmed length; a NUL byte is an ordinary character here, and the C-string helpers below
// read and write the NUL-terminated form that window texts and file names use.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace alocare::text {

template <std::int32_t Length>
struct FixedText {
  static_assert(Length > 0, "a fixed text holds at least one character");
  static constexpr std::int32_t kLength = Length;

  std::array<char, Length> chars = blanks();

  std::string_view view() const { return {chars.data(), chars.size()}; }
  std::span<char> span() { return {chars.data(), chars.size()}; }

  friend bool operator==(const FixedText&, const FixedText&) = default;

 private:
  static constexpr std::array<char, Length> blanks() {
    std::array<char, Length> all{};
    all.fill(' ');
    return all;
  }
};

// Stores `value` into `target` left-justified: blank-padded, or cut to the target's length.
void storeText(std::span<char> target, std::string_view value);

// Returns the position of the last non-blank character, 0 when all characters are blanks.
std::int32_t trimmedLength(std::string_view chars);

// Returns `chars` without its trailing blanks.
std::string_view trimmed(std::string_view chars);

// Returns the characters before the first NUL byte (all of them when there is none).
std::string_view beforeNul(std::string_view chars);

// Stores `value`, a NUL byte, then blanks. REQUIRES: value.size() < target.size().
void storeCString(std::span<char> target, std::string_view value);

// The name a file is opened under: the characters before the first NUL, trailing blanks dropped.
std::string fileNameOf(std::string_view chars);

template <std::int32_t Length>
FixedText<Length> makeText(std::string_view value) {
  FixedText<Length> text;
  storeText(text.span(), value);
  return text;
}

template <std::int32_t Length>
void assign(FixedText<Length>& text, std::string_view value) {
  storeText(text.span(), value);
}

template <std::int32_t Length>
std::int32_t trimmedLength(const FixedText<Length>& text) {
  return trimmedLength(text.view());
}

// The character at `position`, counted from 1. REQUIRES: 1 <= position <= Length.
template <std::int32_t Length>
char charAt(const FixedText<Length>& text, std::int32_t position) {
  return text.chars[static_cast<std::size_t>(position - 1)];
}

// Columns `first` to `last` (from 1, both included); empty when last < first.
// REQUIRES: 1 <= first, last <= Length.
template <std::int32_t Length>
std::string_view columns(const FixedText<Length>& text, std::int32_t first, std::int32_t last) {
  if (last < first) return {};
  return text.view().substr(static_cast<std::size_t>(first - 1),
                            static_cast<std::size_t>(last - first + 1));
}

}  // namespace alocare::text
