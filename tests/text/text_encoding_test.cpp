#include "text/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace alocare::text {
namespace {

TEST(TextEncoding, ColumnsOfUtf8AndSingleByteText) {
  struct Case {
    std::string text;
    bool utf8;
    std::int32_t columns;
    std::int32_t keep;         // columns asked for
    std::size_t keptBytes;
  };
  const Case cases[] = {
      {"Ana", true, 3, 2, 2},
      {"Ana", false, 3, 5, 3},
      {"\xC8\x98tefan", true, 6, 1, 2},                     // Ș is one column of two bytes
      {"\xC8\x98tefan", false, 7, 1, 1},                    // as single bytes, two columns
      {"a\xE2\x80\x9D" "b", true, 3, 2, 4},                 // ” of three bytes
      {"\xF0\x9F\x93\x9A" "x", true, 2, 1, 4},              // a character of four bytes
      {"\xC4\x83\xC4\x83\xC4\x83", true, 3, 3, 6},
      {"\xC4\x83\xC4\x83\xC4\x83", true, 3, 0, 0},
      {"", true, 0, 80, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(columnCount(c.text, c.utf8), c.columns) << c.text;
    EXPECT_EQ(bytesOfColumns(c.text, c.keep, c.utf8), c.keptBytes) << c.text;
  }
}

// The ASCII test reads eight bytes at a time: a high byte is found wherever it stands, in a
// whole word or in the bytes after the last one.
TEST(TextEncoding, AsciiTextHasNoHighByteAnywhere) {
  EXPECT_TRUE(isAscii(""));
  const std::string ascii = "12. Popescu Ion-Andrei \t~\x7F";
  EXPECT_TRUE(isAscii(ascii));
  for (const char high : {'\x80', '\xC8', '\xFF'}) {
    for (std::size_t at = 0; at < ascii.size(); ++at) {
      std::string text = ascii;
      text[at] = high;
      EXPECT_FALSE(isAscii(text)) << "byte " << at;
      EXPECT_FALSE(isAscii(text.substr(0, at + 1))) << "last byte " << at;
    }
  }
}

TEST(TextEncoding, Utf8OfCodePoints) {
  const struct {
    char32_t codePoint;
    std::string utf8;
  } cases[] = {
      {U'A', "A"},          {0x7F, "\x7F"},           {0x80, "\xC2\x80"},
      {0x0218, "\xC8\x98"}, {0x07FF, "\xDF\xBF"},     {0x0800, "\xE0\xA0\x80"},
      {0x201E, "\xE2\x80\x9E"}, {0xFFFD, "\xEF\xBF\xBD"}, {0x10000, "\xF0\x90\x80\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
  };
  for (const auto& c : cases) {
    std::string out;
    appendUtf8(out, c.codePoint);
    EXPECT_EQ(out, c.utf8) << static_cast<std::uint32_t>(c.codePoint);
  }
}

TEST(TextEncoding, CodePage1250InUtf8) {
  // Every byte of the code page: ASCII as it stands, the letters of Romanian, signs, and the
  // five unassigned bytes as '_'.
  EXPECT_EQ(cp1250ToUtf8("Grupa 3112"), "Grupa 3112");
  EXPECT_EQ(cp1250ToUtf8("\xAA\xBA\xDE\xFE\xC3\xE3\xC2\xE2\xCE\xEE"),
            "\xC5\x9E\xC5\x9F\xC5\xA2\xC5\xA3\xC4\x82\xC4\x83\xC3\x82\xC3\xA2\xC3\x8E\xC3\xAE");
  EXPECT_EQ(cp1250ToUtf8("\x80\x84\x94\x96\xA0\xFF"),
            "\xE2\x82\xAC\xE2\x80\x9E\xE2\x80\x9D\xE2\x80\x93\xC2\xA0\xCB\x99");
  EXPECT_EQ(cp1250ToUtf8("\x81\x83\x88\x90\x98"), "_____");
  // A text that is well-formed UTF-8 is taken as UTF-8; any other as code page 1250.
  EXPECT_EQ(asUtf8("\xC8\x98tefan"), "\xC8\x98tefan");
  EXPECT_EQ(asUtf8("\xAAtefan"), "\xC5\x9Etefan");
}

}  // namespace
}  // namespace alocare::text
