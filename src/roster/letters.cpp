#include "roster/letters.h"

#include <array>

namespace alocare::roster {

namespace {

// The letter bytes of code page 1250 above 127, each with its character; all of them map into
// U+00C0..U+024F, so the two encodings accept the same letters. Not letters: 0x80-0x89, 0x8B,
// 0x90-0x99, 0x9B (punctuation, signs, unassigned), 0xA1 ˇ and 0xFF ˙ (accents standing
// alone), 0xB5 µ (the micro sign), 0xD7 × and 0xF7 ÷.
//   0x8A Š  0x8C Ś  0x8D Ť  0x8E Ž  0x8F Ź  0x9A š  0x9C ś  0x9D ť  0x9E ž  0x9F ź
//   0xA3 Ł  0xA5 Ą  0xAA Ş  0xAF Ż  0xB3 ł  0xB9 ą  0xBA ş  0xBC Ľ  0xBE ľ  0xBF ż
//   0xC0 Ŕ  0xC1 Á  0xC2 Â  0xC3 Ă  0xC4 Ä  0xC5 Ĺ  0xC6 Ć  0xC7 Ç  0xC8 Č  0xC9 É  0xCA Ę
//   0xCB Ë  0xCC Ě  0xCD Í  0xCE Î  0xCF Ď  0xD0 Đ  0xD1 Ń  0xD2 Ň  0xD3 Ó  0xD4 Ô  0xD5 Ő
//   0xD6 Ö  0xD8 Ř  0xD9 Ů  0xDA Ú  0xDB Ű  0xDC Ü  0xDD Ý  0xDE Ţ  0xDF ß
//   0xE0 ŕ  0xE1 á  0xE2 â  0xE3 ă  0xE4 ä  0xE5 ĺ  0xE6 ć  0xE7 ç  0xE8 č  0xE9 é  0xEA ę
//   0xEB ë  0xEC ě  0xED í  0xEE î  0xEF ď  0xF0 đ  0xF1 ń  0xF2 ň  0xF3 ó  0xF4 ô  0xF5 ő
//   0xF6 ö  0xF8 ř  0xF9 ů  0xFA ú  0xFB ű  0xFC ü  0xFD ý  0xFE ţ
constexpr std::array<bool, 256> cp1250Letters() {
  std::array<bool, 256> letters{};
  for (int c = 'A'; c <= 'Z'; ++c) letters[static_cast<std::size_t>(c)] = true;
  for (int c = 'a'; c <= 'z'; ++c) letters[static_cast<std::size_t>(c)] = true;
  for (int byte : {0x8A, 0x8C, 0x8D, 0x8E, 0x8F, 0x9A, 0x9C, 0x9D, 0x9E, 0x9F,
                   0xA3, 0xA5, 0xAA, 0xAF, 0xB3, 0xB9, 0xBA, 0xBC, 0xBE, 0xBF}) {
    letters[static_cast<std::size_t>(byte)] = true;
  }
  for (int byte = 0xC0; byte <= 0xFE; ++byte) {
    if (byte != 0xD7 && byte != 0xF7) letters[static_cast<std::size_t>(byte)] = true;
  }
  return letters;
}

constexpr std::array<bool, 256> kCp1250Letters = cp1250Letters();

unsigned byteAt(std::string_view bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]);
}

}  // namespace

bool isNameLetter(char32_t codePoint) {
  if (codePoint < 0x80) return isAsciiLetter(static_cast<char>(codePoint));
  return codePoint >= 0xC0 && codePoint <= 0x24F && codePoint != 0xD7 && codePoint != 0xF7;
}

bool isCp1250Letter(char c) { return kCp1250Letters[static_cast<unsigned char>(c)]; }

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
