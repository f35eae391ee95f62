// UTF-16, as a file saved by Notepad ("Unicode") or Excel ("Unicode Text") holds it, and the
// byte-order marks that tell such a file, or a UTF-8 one, from a file of single bytes: which mark
// a file starts with, how a code unit is put together from its two bytes, and how the code units
// of a character, one or a surrogate pair, become its UTF-8 bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace alocare::text {

enum class ByteOrderMark : std::uint8_t {
  kNone,               // ASCII, UTF-8 or code page 1250, as it stands
  kUtf8,               // EF BB BF
  kUtf16LittleEndian,  // FF FE
  kUtf16BigEndian,     // FE FF
};

// The mark that `start`, the first bytes of a file (three or fewer), begins with.
ByteOrderMark byteOrderMarkOf(std::string_view start);

// The number of bytes of `mark`: 0, 2 or 3.
std::int32_t byteOrderMarkSize(ByteOrderMark mark);

// The code unit of the bytes `first` and `second` (each 0 to 255), in that order in the file.
constexpr char32_t utf16CodeUnit(int first, int second, bool littleEndian) {
  return static_cast<char32_t>(littleEndian ? first | (second << 8) : (first << 8) | second);
}

constexpr bool isHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool isLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The code point of the surrogate pair `high`, `low`.
// REQUIRES: isHighSurrogate(high) and isLowSurrogate(low).
constexpr char32_t surrogatePairCodePoint(char32_t high, char32_t low) {
  return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

// What a message says was expected where UTF-16 is malformed, and what was found instead.
inline constexpr std::string_view kUtf16Expected = "text UTF-16 corect";
inline constexpr std::string_view kUnpairedSurrogate = "o jumatate de pereche de surogate UTF-16";
inline constexpr std::string_view kHalfCodeUnit = "un octet fara pereche la sfarsitul fisierului";

// The decoding of a UTF-16 file read a block at a time: what is carried from one block to the
// next (the first byte of a code unit, the first half of a surrogate pair), and the fault that
// stopped it.
struct Utf16Decoding {
  bool littleEndian = true;
  int carriedByte = -1;      // the first byte of a code unit whose second is in the next block
  char32_t highSurrogate = 0;  // the first half of a surrogate pair, waiting for its second
  // kUnpairedSurrogate or kHalfCodeUnit once the text is malformed; empty while it is not.
  std::string_view fault;
};

// Appends to `out` the UTF-8 text of the next `bytes` of the file; with `atEnd`, the file ends
// after them. Malformed text (half of a surrogate pair, or half a code unit at the end) sets
// decoding.fault and ends the decoding there: `out` then holds what came before the fault.
// REQUIRES: decoding.fault is empty.
void decodeUtf16(Utf16Decoding& decoding, std::string_view bytes, bool atEnd, std::string& out);

}  // namespace alocare::text
