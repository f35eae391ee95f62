#include "text/utf16.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace alocare::text
