// What a wide-character Windows call, and a real console, are given for the program's text.
#include "shell/wide_text_win32.h"

#include <string>

#include <gtest/gtest.h>

namespace alocare::shell {
namespace {

TEST(WideText, Utf8TextAsUtf8AndAnyOtherAsCodePage1250) {
  struct Case {
    const char* what;
    std::string bytes;
    std::wstring expected;
  };
  const Case cases[] = {
      {"empty", "", L""},
      {"ASCII", " Grupa: 3112", L" Grupa: 3112"},
      // S and T with a comma below (U+0218, U+021B, U+0219), which code page 1250 has not.
      {"UTF-8 comma below", "Grupa 3112 \xc8\x98tiin\xc8\x9b" "e \xc8\x99i",
       L"Grupa 3112 \u0218tiin\u021be \u0219i"},
      {"UTF-8 a breve, i and a circumflex", "\xc4\x83\xc3\xae\xc3\xa2 \xc4\x82\xc3\x8e\xc3\x82",
       L"\u0103\u00ee\u00e2 \u0102\u00ce\u00c2"},
      {"UTF-8 of three and four bytes", "\xe2\x82\xac \xf0\x9f\x98\x80", L"\u20ac \U0001F600"},
      // The same letters in Windows-1250: S and T with a cedilla, a breve, i and a circumflex.
      {"code page 1250", "\xaatefan \xfe\xe3r\xee \xe2 \xc3\xce\xc2",
       L"\u015etefan \u0163\u0103r\u00ee \u00e2 \u0102\u00ce\u00c2"},
      // One byte that is no UTF-8 makes the whole text code page 1250, its well-formed
      // sequences included: a line is in one encoding.
      {"mixed", "\xc3\xaen \xaa", L"\u0102\u00aen \u015e"},
      {"cut sequence", "ab\xc4", L"ab\u00c4"},
      {"overlong slash", "\xc0\xaf", L"\u0154\u017b"},
      {"surrogate in UTF-8", "\xed\xa0\x80", L"\u00ed\u00a0\u20ac"},
      {"line ends kept", "a\r\n\xc8\x9b\n", L"a\r\n\u021b\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wideTextOf(c.bytes), c.expected) << c.what;
  }
}

TEST(WideText, Utf8OfWideTextRoundTrips) {
  const std::string utf8 = "C:\\Examene \xc8\x98tiin\xc8\x9b" "e\\Dat\\grupa \xc4\x83\xc3\xae.txt";
  EXPECT_EQ(utf8TextOf(wideTextOf(utf8)), utf8);
  EXPECT_EQ(utf8TextOf(L""), "");
  EXPECT_EQ(utf8TextOf(L"\U0001F600"), "\xf0\x9f\x98\x80");
  // Code page 1250 comes back as UTF-8: the name the teacher reads.
  EXPECT_EQ(utf8TextOf(wideTextOf("\xaatefan")), "\xc5\x9etefan");
  // A NUL inside is a character like the others.
  EXPECT_EQ(utf8TextOf(std::wstring(L"a\0b", 3)), std::string("a\0b", 3));
}

}  // namespace
}  // namespace alocare::shell
