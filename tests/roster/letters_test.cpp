/*
 * Checks the character-class predicates: isDigit and isAsciiLetter against every byte value,
 * isNameLetter against chosen Unicode code points, and isCp1250Letter against chosen bytes plus a
 * total over the upper half of the byte range. Each expectation streams its input, so a failure
 * names the byte or code point that was misclassified.
 */
#include "roster/letters.h"

#include <gtest/gtest.h>

#include <string>

namespace alocare::roster {
namespace {

TEST(Letters, DigitsAndAsciiLettersOnly) {
  // All 256 byte values are tried, so bytes from 128 up must give false for both predicates even
  // though they are not ASCII.
  for (int byte = 0; byte < 256; ++byte) {
    // Where char is signed, bytes from 128 up become negative here; the predicates must still
    // classify them by their byte value.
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
    // The code point is printed in hex, so a failure shows which one was misclassified.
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
  // Each bool adds 0 or 1, counting the bytes from 128 to 255 that isCp1250Letter accepts.
  for (int byte = 128; byte < 256; ++byte) letters += isCp1250Letter(static_cast<char>(byte));
  // Pinning the total catches a letter byte added or dropped anywhere outside the sampled cases
  // above.
  EXPECT_EQ(letters, 81);
}

}  // namespace
}  // namespace alocare::roster
