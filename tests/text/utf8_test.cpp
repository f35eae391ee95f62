/*
 * Checks the UTF-8 reading of the text module on hand-built bytes: isWellFormedUtf8 must accept or
 * reject each text in a table, and decodeUtf8 is read at each character's first byte of one mixed
 * text, giving the code point and its byte count.
 */
#include "text/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace alocare::text {
namespace {

TEST(Letters, WellFormedUtf8) {
  struct Case {
    std::string bytes;
    bool wellFormed;
  };
  // Each rejected row breaks one rule of UTF-8; the last two are names saved in code page 1250,
  // whose high bytes do not form valid sequences.
  const Case cases[] = {
      {"", true},
      {"1. Student Unu", true},
      {"1 \xC8\x98tefan", true},            // Ș
      {"\xE2\x80\x9EIon\xE2\x80\x9D", true},  // „Ion”
      {"\xF0\x9F\x98\x80", true},           // U+1F600
      {"\xF4\x8F\xBF\xBF", true},           // U+10FFFF
      {"\xC8", false},                      // cut short
      {"\xE2\x80", false},
      {"\x80", false},                      // a continuation byte first
      {"\xC0\x80", false},                  // overlong
      {"\xC1\xBF", false},
      {"\xE0\x9F\xBF", false},
      {"\xF0\x8F\xBF\xBF", false},
      {"\xED\xA0\x80", false},              // surrogate
      {"\xF4\x90\x80\x80", false},          // beyond U+10FFFF
      {"\xF5\x80\x80\x80", false},
      {"\xC8\x41", false},                  // a lead byte followed by ASCII
      {"1 \xAAtefan Pop", false},           // code page 1250
      {"1 \xC1\x64\xE1m", false},           // 'Ádám' in code page 1250
  };
  for (const Case& c : cases) EXPECT_EQ(isWellFormedUtf8(c.bytes), c.wellFormed) << c.bytes;
}

TEST(Letters, DecodesUtf8) {
  // Characters of one, two, three and four bytes start at offsets 0, 1, 3 and 6, so each size read
  // is the step to the next start: 1+2=3, 3+3=6.
  const std::string text = "a\xC8\x98\xE2\x80\x9E\xF0\x9F\x98\x80";
  EXPECT_EQ(decodeUtf8(text, 0).value, U'a');
  EXPECT_EQ(decodeUtf8(text, 1).value, char32_t{0x0218});
  EXPECT_EQ(decodeUtf8(text, 1).size, 2);
  EXPECT_EQ(decodeUtf8(text, 3).value, char32_t{0x201E});
  EXPECT_EQ(decodeUtf8(text, 3).size, 3);
  EXPECT_EQ(decodeUtf8(text, 6).value, char32_t{0x1F600});
  EXPECT_EQ(decodeUtf8(text, 6).size, 4);
}

}  // namespace
}  // namespace alocare::text
