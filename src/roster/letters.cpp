#include "roster/letters.h"

#include <array>

namespace alocare::roster {

namespace {

// The characters of code page 1250 from 0x80 to 0xFF; 0 where the code page assigns none.
constexpr std::array<char16_t, 128> kCp1250High = {
    0x20AC, 0,      0x201A, 0,      0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0,      0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 88
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0,      0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // F8
};

unsigned byteAt(std::string_view bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]);
}

}  // namespace

bool isNameLetter(char32_t codePoint) {
  if (codePoint < 0x80) return isAsciiLetter(static_cast<char>(codePoint));
  return codePoint >= 0xC0 && codePoint <= 0x24F && codePoint != 0xD7 && codePoint != 0xF7;
}

char32_t cp1250Character(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x80 ? char32_t{byte} : char32_t{kCp1250High[byte - 0x80]};
}

// Every letter of code page 1250 is one of U+00C0..U+024F, so the two encodings accept the
// same letters: a byte is a letter when its character is.
bool isCp1250Letter(char c) { return isNameLetter(cp1250Character(c)); }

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
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;  // a continuation byte first, C0, C1 or F5..FF
    }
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
    value = (value << 6) | (byteAt(bytes, at + static_cast<std::size_t>(next)) & 0x3F);
  }
  return {value, size};
}

}  // namespace alocare::roster
