/*
 * Holds the byte-level UTF-8 rules. `isWellFormedUtf8` checks a text against the standard's
 * sequences. `decodeUtf8`, counting and cutting then work on texts so checked. Counting and
 * cutting need only to tell continuation bytes from other bytes. `appendUtf8` goes the other way,
 * from a code point to its bytes.
 */
#include "text/utf8.h"

#include <cstring>

namespace alocare::text {

namespace {

unsigned byteAt(std::string_view bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]);
}

}  // namespace

bool isAscii(std::string_view bytes) {
  // Eight bytes at a time: any high bit among them shows in their union.
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  std::uint64_t seen = 0;
  std::size_t at = 0;
  // `memcpy` reads each eight-byte word without needing `bytes` to be aligned.
  for (; at + sizeof seen <= bytes.size(); at += sizeof seen) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + at, sizeof word);
    seen |= word;
  }
  // The last zero to seven bytes are added one at a time.
  for (; at < bytes.size(); ++at) seen |= static_cast<unsigned char>(bytes[at]);
  return (seen & kHighBits) == 0;
}

bool isWellFormedUtf8(std::string_view bytes) {
  // The well-formed byte sequences of the Unicode standard (its table 3-7): the second byte's
  // range depends on the lead byte, which rules out overlong forms, surrogates and code points
  // above U+10FFFF; every later byte is 80..BF.
  std::size_t at = 0;
  const std::size_t size = bytes.size();
  while (at < size) {
    const unsigned lead = byteAt(bytes, at);
    if (lead < 0x80) {
      ++at;
      continue;
    }
    std::size_t length = 0;
    unsigned low = 0x80;
    unsigned high = 0xBF;
    // C0 and C1 are left out because any two-byte form they start would be overlong.
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      // After E0, a second byte of 80..9F would encode below U+0800, which is overlong. After ED,
      // A0..BF would encode a surrogate.
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      // After F0, a second byte below 90 would be overlong. After F4, one above 8F would go past
      // U+10FFFF.
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;  // a continuation byte first, C0, C1 or F5..FF
    }
    // A sequence cut short by the end of the text is ill-formed.
    if (size - at < length) return false;
    const unsigned second = byteAt(bytes, at + 1);
    if (second < low || second > high) return false;
    for (std::size_t next = 2; next < length; ++next) {
      if (!isContinuationByte(bytes[at + next])) return false;
    }
    at += length;
  }
  return true;
}

CodePoint decodeUtf8(std::string_view bytes, std::size_t at) {
  const unsigned lead = byteAt(bytes, at);
  if (lead < 0x80) return {lead, 1};
  // A lead byte of F0 or more starts as four bytes, with its low three bits.
  std::int32_t size = 4;
  char32_t value = lead & 0x07;
  if (lead < 0xE0) {
    size = 2;
    value = lead & 0x1F;
  } else if (lead < 0xF0) {
    size = 3;
    value = lead & 0x0F;
  }
  for (std::int32_t next = 1; next < size; ++next) {
    // For example, C3 A9 gives lead bits 0x03, then (0x03 << 6) | 0x29 = 0xE9.
    value = (value << 6) | (byteAt(bytes, at + static_cast<std::size_t>(next)) & 0x3F);
  }
  return {value, size};
}

std::size_t characterSize(std::string_view bytes, std::size_t at) {
  std::size_t size = 1;
  while (at + size < bytes.size() && isContinuationByte(bytes[at + size])) ++size;
  return size;
}

std::int32_t characterCount(std::string_view text) {
  std::int32_t count = 0;
  for (const char c : text) {
    if (!isContinuationByte(c)) ++count;
  }
  return count;
}

std::size_t bytesOfCharacters(std::string_view text, std::int32_t count) {
  if (count <= 0) return 0;
  // The cut goes before the lead byte of character count + 1.
  std::int32_t seen = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    // For example, "aéb" (61 C3 A9 62) with count 2 returns 3, the index of 'b'.
    if (!isContinuationByte(text[at]) && seen++ == count) return at;
  }
  return text.size();
}

std::size_t cutAtCharacter(std::string_view text, std::size_t bytes) {
  if (bytes >= text.size()) return text.size();
  std::size_t cut = bytes;
  while (cut > 0 && isContinuationByte(text[cut])) --cut;
  return cut;
}

std::size_t wholeCharacterBytes(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && isContinuationByte(text[end - 1])) --end;
  if (end > 0 && isMultiByteLead(text[end - 1])) --end;
  return end;
}

void appendUtf8(std::string& out, char32_t codePoint) {
  const auto byte = [&](char32_t bits) { out.push_back(static_cast<char>(bits)); };
  // For example, U+00E9 is below 0x800 and becomes C3 A9.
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

}  // namespace alocare::text
