#include "roster/letters.h"

#include <gtest/gtest.h>

#include <string>

namespace alocare::roster {
namespace {

TEST(Letters, DigitsAndAsciiLettersOnly) {
  for (int byte = 0; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    EXPECT_EQ(isDigit(c), byte >= '0' && byte <= '9') << byte;
    EXPECT_EQ(isAsciiLetter(c), (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z'))
        << byte;
  }
}

TEST(Letters, NameLettersInUnicode) {
  struct Case {
    char32_t codePoint;
    bool letter;
  };
  const Case cases[] = {
      {U'A', true},     {U'z', true},      {U'@', false},     {U'[', false},
      {U'0', false},    {0xBF, false},     {0xC0, true},      {0xC1, true},  // ¿ À Á
      {0xD7, false},    {0xF7, false},     {0xDF, true},      {0xFF, true},  // × ÷ ß ÿ
      {0x0218, true},   {0x021A, true},    {0x0103, true},    {0x024F, true},  // Ș Ț ă ɏ
      {0x0250, false},  {0xB5, false},     {0xA0, false},     {0x201E, false},  // ɐ µ nbsp „
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isNameLetter(c.codePoint), c.letter) << std::hex << static_cast<int>(c.codePoint);
  }
}

TEST(Letters, Cp1250LetterBytes) {
  struct Case {
    unsigned char byte;
    bool letter;
  };
  const Case cases[] = {
      {'A', true},  {'z', true},  {'1', false}, {'.', false}, {' ', false},
      {0xAA, true}, {0xBA, true}, {0xDE, true}, {0xFE, true},   // Ş ş Ţ ţ
      {0xC3, true}, {0xE3, true}, {0xC2, true}, {0xCE, true},   // Ă ă Â Î
      {0x8A, true}, {0x9F, true}, {0xA3, true}, {0xBF, true},   // Š ź Ł ż
      {0xC0, true}, {0xD6, true}, {0xD8, true}, {0xF6, true}, {0xF8, true},
      {0xD7, false}, {0xF7, false},                             // × ÷
      {0xB5, false}, {0xA1, false}, {0xFF, false},              // µ ˇ ˙
      {0x80, false}, {0x8B, false}, {0x96, false}, {0xA0, false}, {0xBB, false},  // € ‹ – nbsp »
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isCp1250Letter(static_cast<char>(c.byte)), c.letter) << std::hex << int{c.byte};
  }
  int letters = 0;
  for (int byte = 128; byte < 256; ++byte) letters += isCp1250Letter(static_cast<char>(byte));
  EXPECT_EQ(letters, 81);
}

TEST(Letters, WellFormedUtf8) {
  struct Case {
    std::string bytes;
    bool wellFormed;
  };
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
}  // namespace alocare::roster
