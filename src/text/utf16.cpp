/*
 * Tells a file's byte-order mark from its first bytes and decodes UTF-16 into UTF-8 one block at a
 * time. `Utf16Decoding` carries a lone first byte and a waiting high surrogate from one call to
 * the next. The last call, with `atEnd`, turns any such leftover into a fault.
 */
#include "text/utf16.h"

#include "text/utf8.h"

namespace alocare::text {

ByteOrderMark byteOrderMarkOf(std::string_view start) {
  if (start.starts_with("\xEF\xBB\xBF")) return ByteOrderMark::kUtf8;
  if (start.starts_with("\xFF\xFE")) return ByteOrderMark::kUtf16LittleEndian;
  if (start.starts_with("\xFE\xFF")) return ByteOrderMark::kUtf16BigEndian;
  return ByteOrderMark::kNone;
}

std::int32_t byteOrderMarkSize(ByteOrderMark mark) {
  switch (mark) {
    case ByteOrderMark::kNone: return 0;
    case ByteOrderMark::kUtf8: return 3;
    case ByteOrderMark::kUtf16LittleEndian:
    case ByteOrderMark::kUtf16BigEndian: return 2;
  }
  // Reached only by a value outside the four enumerators.
  return 0;
}

void decodeUtf16(Utf16Decoding& decoding, std::string_view bytes, bool atEnd, std::string& out) {
  std::size_t at = 0;
  while (true) {
    // A byte carried from the previous block is the first byte of this block's first code unit.
    int first = decoding.carriedByte;
    if (first < 0) {
      if (at == bytes.size()) break;
      first = static_cast<unsigned char>(bytes[at++]);
    }
    // With an odd byte left, as the fifth of a five-byte block, it waits for the next block.
    if (at == bytes.size()) {
      decoding.carriedByte = first;
      break;
    }
    decoding.carriedByte = -1;
    const int second = static_cast<unsigned char>(bytes[at++]);
    const char32_t unit = utf16CodeUnit(first, second, decoding.littleEndian);
    if (decoding.highSurrogate != 0) {
      // The text is cut here: `out` keeps the characters decoded before the high surrogate.
      if (!isLowSurrogate(unit)) {
        decoding.fault = kUnpairedSurrogate;
        return;
      }
      appendUtf8(out, surrogatePairCodePoint(decoding.highSurrogate, unit));
      decoding.highSurrogate = 0;
    } else if (isHighSurrogate(unit)) {
      decoding.highSurrogate = unit;
    } else if (isLowSurrogate(unit)) {
      decoding.fault = kUnpairedSurrogate;
      return;
    } else {
      appendUtf8(out, unit);
    }
  }
  // Before the end, a carried byte or high surrogate simply waits for the next block.
  if (!atEnd) return;
  if (decoding.carriedByte >= 0) {
    decoding.fault = kHalfCodeUnit;
  } else if (decoding.highSurrogate != 0) {
    decoding.fault = kUnpairedSurrogate;
  }
}

}  // namespace alocare::text
