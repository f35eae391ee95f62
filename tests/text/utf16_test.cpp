#include "text/utf16.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

namespace alocare::text {
namespace {

TEST(Utf16, ByteOrderMarks) {
  struct Case {
    std::string start;
    ByteOrderMark mark;
    std::int32_t size;
  };
  const Case cases[] = {
      {"", ByteOrderMark::kNone, 0},
      {"1. ", ByteOrderMark::kNone, 0},
      {"\xEF\xBB", ByteOrderMark::kNone, 0},  // cut short: no mark
      {"\xEF\xBB\xBF", ByteOrderMark::kUtf8, 3},
      {"\xFF\xFE", ByteOrderMark::kUtf16LittleEndian, 2},
      {"\xFF\xFE\x31", ByteOrderMark::kUtf16LittleEndian, 2},
      {"\xFE\xFF\x00", ByteOrderMark::kUtf16BigEndian, 2},
      {"\xFE", ByteOrderMark::kNone, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(byteOrderMarkOf(c.start), c.mark) << c.start;
    EXPECT_EQ(byteOrderMarkSize(byteOrderMarkOf(c.start)), c.size) << c.start;
  }
}

TEST(Utf16, CodeUnitsAndSurrogatePairs) {
  EXPECT_EQ(utf16CodeUnit(0x18, 0x02, true), char32_t{0x0218});   // Ș little-endian
  EXPECT_EQ(utf16CodeUnit(0x02, 0x18, false), char32_t{0x0218});  // and big-endian
  EXPECT_TRUE(isHighSurrogate(0xD83D));
  EXPECT_FALSE(isHighSurrogate(0xDE00));
  EXPECT_TRUE(isLowSurrogate(0xDE00));
  EXPECT_FALSE(isLowSurrogate(0xD7FF));
  EXPECT_EQ(surrogatePairCodePoint(0xD83D, 0xDE00), char32_t{0x1F600});
  EXPECT_EQ(surrogatePairCodePoint(0xDBFF, 0xDFFF), char32_t{0x10FFFF});
}

// The UTF-8 of `bytes` decoded in pieces of `piece` bytes, as blocks of a file are; the fault,
// if any, after the text that came before it.
std::string decodedInPieces(std::string_view bytes, bool littleEndian, std::size_t piece) {
  Utf16Decoding decoding;
  decoding.littleEndian = littleEndian;
  std::string out;
  for (std::size_t at = 0; decoding.fault.empty(); at += piece) {
    const bool atEnd = at + piece >= bytes.size();
    decodeUtf16(decoding, bytes.substr(std::min(at, bytes.size()), piece), atEnd, out);
    if (atEnd) break;
  }
  if (!decoding.fault.empty()) {
    out += '|';
    out += decoding.fault;
  }
  return out;
}

// Every split of the bytes, so that a code unit and a surrogate pair are cut at each of their
// bytes, decodes the same text; malformed text ends the decoding at its fault.
TEST(Utf16, DecodesBlocksCutAnywhere) {
  struct Case {
    std::string littleEndian;  // UTF-16LE bytes
    std::string utf8;          // what they decode to; |fault after the text before it
  };
  const std::string half(kHalfCodeUnit);
  const std::string unpaired(kUnpairedSurrogate);
  const Case cases[] = {
      {std::string("A\0\x18\x02\r\0\n\0", 8), "A\xC8\x98\r\n"},
      {std::string("=\xD8\0\xDEx\0", 6), "\xF0\x9F\x98\x80x"},        // U+1F600 x
      {std::string("A\0B", 3), "A|" + half},
      {std::string("A\0=\xD8", 4), "A|" + unpaired},                       // a high half last
      {std::string("A\0=\xD8\n\0B\0", 8), "A|" + unpaired},             // then no low half
      {std::string("A\0\0\xDE" "B\0", 6), "A|" + unpaired},                 // a low half alone
  };
  for (const Case& c : cases) {
    std::string bigEndian = c.littleEndian;
    for (std::size_t at = 0; at + 1 < bigEndian.size(); at += 2) {
      std::swap(bigEndian[at], bigEndian[at + 1]);
    }
    for (std::size_t piece = 1; piece <= c.littleEndian.size(); ++piece) {
      EXPECT_EQ(decodedInPieces(c.littleEndian, true, piece), c.utf8) << piece;
      if (c.littleEndian.size() % 2 == 0) {
        EXPECT_EQ(decodedInPieces(bigEndian, false, piece), c.utf8) << piece;
      }
    }
  }
}

}  // namespace
}  // namespace alocare::text
