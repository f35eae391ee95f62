// UTF-8, the one place that knows its bytes: whether a text is well-formed, the character that
// begins at a byte, the number of characters, a cut that never splits a character, and the
// bytes of a code point. Every other module walks UTF-8 text through these.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace alocare::text {

// True when every byte of `bytes` is below 0x80: such a text reads the same in UTF-8 and in
// code page 1250, one byte per character, so the byte-wise rules of either may serve it.
bool isAscii(std::string_view bytes);

// True when `bytes` is well-formed UTF-8: no stray continuation byte, no truncated sequence,
// no overlong form, no surrogate, nothing above U+10FFFF. The empty text is well-formed.
bool isWellFormedUtf8(std::string_view bytes);

// True for a UTF-8 continuation byte (10xxxxxx).
constexpr bool isContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// True for a byte that begins a character of several bytes (11xxxxxx).
constexpr bool isMultiByteLead(char c) { return static_cast<unsigned char>(c) >= 0xC0; }

struct CodePoint {
  char32_t value = 0;
  std::int32_t size = 1;  // bytes taken, 1 to 4
};

// Decodes the character that begins at `bytes[at]`.
// REQUIRES: bytes is well-formed UTF-8 and `at` is the start of a character in it.
CodePoint decodeUtf8(std::string_view bytes, std::size_t at);

// Returns the number of bytes of the character that begins at `bytes[at]`: its lead byte and
// the continuation bytes that follow it (1 for a byte that stands alone).
std::size_t characterSize(std::string_view bytes, std::size_t at);

// Returns the number of characters of `text`: the bytes that are not continuation bytes.
std::int32_t characterCount(std::string_view text);

// Returns how many bytes the first `count` characters of `text` take (all of its bytes when it
// has fewer characters); 0 when count <= 0.
std::size_t bytesOfCharacters(std::string_view text, std::int32_t count);

// Returns the longest start of `text` of at most `bytes` bytes that ends at a character
// boundary: a cut there never leaves half of a character.
std::size_t cutAtCharacter(std::string_view text, std::size_t bytes);

// Returns how many bytes of `text`, which may have been cut at a byte width, surely hold whole
// characters: all of them but a last character of several bytes (whole or cut short) and any
// continuation bytes at its end.
std::size_t wholeCharacterBytes(std::string_view text);

// Appends the UTF-8 form of `codePoint` to `out`. REQUIRES: codePoint <= 0x10FFFF and not a
// surrogate.
void appendUtf8(std::string& out, char32_t codePoint);

}  // namespace alocare::text
