/*
 * Checks FixedText<N>, a text of exactly N characters. makeText pads it with blanks or cuts it,
 * trimmedLength ignores only trailing code-32 blanks, charAt and columns count from one, and
 * storeCString, beforeNul and fileNameOf work with the NUL-ended form.
 */
#include "text/fixed_text.h"

#include <gtest/gtest.h>

namespace alocare::text {
namespace {

TEST(FixedText, HoldsExactlyItsLengthPaddedOrCut) {
  EXPECT_EQ(makeText<5>("ab").view(), "ab   ");
  EXPECT_EQ(makeText<5>("abcdefg").view(), "abcde");
  EXPECT_EQ(makeText<5>("").view(), "     ");
  EXPECT_EQ(FixedText<3>{}.view(), "   ");
}

TEST(FixedText, TrimmedLengthCountsOnlyCode32AsBlank) {
  EXPECT_EQ(trimmedLength(makeText<8>("ab c")), 4);
  EXPECT_EQ(trimmedLength(makeText<8>("")), 0);
  // A tab or a NUL is not a blank, so "ab\t" keeps length 3 and "a\0" keeps length 2.
  EXPECT_EQ(trimmedLength(makeText<8>("ab\t")), 3);
  EXPECT_EQ(trimmedLength(makeText<8>(std::string_view("a\0", 2))), 2);
  EXPECT_EQ(trimmedLength(makeText<3>("abc")), 3);
}

TEST(FixedText, PositionsCountFromOne) {
  const auto text = makeText<10>("Grupa 3112");
  EXPECT_EQ(charAt(text, 1), 'G');
  EXPECT_EQ(charAt(text, 10), '2');
  EXPECT_EQ(columns(text, 7, 10), "3112");
  // A last column before the first gives an empty view, not an error.
  EXPECT_EQ(columns(text, 7, 6), "");
}

TEST(FixedText, NulTerminatedFormForWindowTextsAndFileNames) {
  FixedText<26> title;
  storeCString(title.span(), "Selecteza Fisierul Grupei");
  // The 25 characters and the NUL fill all 26 places, so nothing is padded.
  EXPECT_EQ(title.view(), std::string_view("Selecteza Fisierul Grupei\0", 26));
  EXPECT_EQ(beforeNul(title.view()), "Selecteza Fisierul Grupei");

  FixedText<20> path;
  storeCString(path.span(), "Dat/a b.txt");
  // With a NUL the name stops there, and the blank inside it stays.
  EXPECT_EQ(fileNameOf(path.view()), "Dat/a b.txt");
  EXPECT_EQ(fileNameOf(makeText<12>("X.rez").view()), "X.rez");  // no NUL: trailing blanks go
}

}  // namespace
}  // namespace alocare::text
