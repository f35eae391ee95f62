/*
 * Byte-level text helpers for the roster: a fast ASCII test, column counts and cuts that treat a
 * column as a UTF-8 character or as a single byte, and the encoding of code points and code page
 * 1250 text as UTF-8.
 */
#include "roster/text_encoding.h"

#include <algorithm>
#include <cstring>

#include "roster/letters.h"

namespace alocare::roster {

bool isAscii(std::string_view bytes) {
  // Eight bytes at a time: any high bit among them shows in their union.
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  std::uint64_t seen = 0;
  std::size_t at = 0;
  // Whole 8-byte words first; memcpy reads them at any alignment, and the leftover tail bytes
  // follow one by one.
  for (; at + sizeof seen <= bytes.size(); at += sizeof seen) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + at, sizeof word);
    seen |= word;
  }
  for (; at < bytes.size(); ++at) seen |= static_cast<unsigned char>(bytes[at]);
  return (seen & kHighBits) == 0;
}

std::int32_t columnCount(std::string_view text, bool utf8) {
  if (!utf8) return static_cast<std::int32_t>(text.size());
  std::int32_t count = 0;
  for (const char c : text) {
    // Each character has exactly one byte that is not a continuation byte, so "Ș" (two bytes)
    // counts as one column.
    if (!isContinuationByte(c)) ++count;
  }
  return count;
}

std::size_t bytesOfColumns(std::string_view text, std::int32_t columns, bool utf8) {
  if (columns <= 0) return 0;
  if (!utf8) return std::min(text.size(), static_cast<std::size_t>(columns));
  // The cut goes before the lead byte of character columns + 1.
  std::int32_t seen = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    // Continuation bytes skip the count. Example: "aȘb" with columns 2 sees 'a' at 0, 'Ș' at 1 and
    // 'b' at 3, so the result is 3.
    if (!isContinuationByte(text[at]) && seen++ == columns) return at;
  }
  return text.size();
}

void appendUtf8(std::string& out, char32_t codePoint) {
  const auto byte = [&](char32_t bits) { out.push_back(static_cast<char>(bits)); };
  if (codePoint < 0x80) {
    byte(codePoint);
  } else if (codePoint < 0x800) {
    byte(0xC0 | (codePoint >> 6));
    byte(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    byte(0xE0 | (codePoint >> 12));
    byte(0x80 | ((codePoint >> 6) & 0x3F));
    byte(0x80 | (codePoint & 0x3F));
  } else {
    byte(0xF0 | (codePoint >> 18));
    byte(0x80 | ((codePoint >> 12) & 0x3F));
    byte(0x80 | ((codePoint >> 6) & 0x3F));
    byte(0x80 | (codePoint & 0x3F));
  }
}

std::string cp1250ToUtf8(std::string_view text) {
  std::string out;
  // Only a starting size: the string grows if more bytes are needed.
  out.reserve(text.size() * 2);
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      out.push_back(c);
      continue;
    }
    const char32_t character = cp1250Character(c);
    // A byte for which cp1250Character gives 0 becomes '_'.
    if (character == 0) {
      out.push_back('_');
    } else {
      appendUtf8(out, character);
    }
  }
  return out;
}

std::string asUtf8(std::string_view text) {
  // Text that is not well-formed UTF-8 is taken as code page 1250.
  if (isWellFormedUtf8(text)) return std::string(text);
  return cp1250ToUtf8(text);
}

}  // namespace alocare::roster
