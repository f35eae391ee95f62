#include "text/layout.h"

#include <gtest/gtest.h>

#include <string>

namespace alocare::text {
namespace {

std::string describe(const Layout& layout) {
  std::string text;
  for (std::int32_t i = 0; i < layout.fieldCount; ++i) {
    const Field& f = layout.fields[static_cast<std::size_t>(i)];
    const char* kinds[] = {"A", "I", "T", "TR", "/", "$", ":"};
    if (!text.empty()) text += ' ';
    text += kinds[static_cast<int>(f.kind)];
    if (f.repeatAtRunTime) text = text.insert(text.size() - 1, "{r}");
    if (f.repeat != 1) {
      // Two appends, not "x" + to_string(...): GCC 12 sees a false overlap in the inlined
      // concatenation at -O3 (-Wrestrict).
      text += 'x';
      text += std::to_string(f.repeat);
    }
    if (f.widthAtRunTime) {
      text += "{w}";
    } else if (f.width != 0) {
      text += std::to_string(f.width);
    }
  }
  return text;
}

TEST(Layout, ParsesEveryFieldOfTheNotation) {
  struct Case {
    const char* notation;
    const char* fields;
    std::int32_t runTimeValues;
  };
  const Case cases[] = {
      {"(I4, T10, A, T46, I2)", "I4 T10 A T46 I2", 0},
      {"(A, T10, A, T46, A, /)", "A T10 A T46 A /", 0},
      {"(/, A, TR3, A)", "/ A TR3 A", 0},
      {"(I5, $)", "I5 $", 0},
      {"(A1)", "A1", 0},
      {"(A80)", "A80", 0},
      {"(I)", "I12", 0},
      {"(A, I{firstDigits}, A, I{lastDigits}, A, I{countDigits}, A, /)",
       "A I{w} A I{w} A I{w} A /", 3},
      {"({seed count}I)", "{r}I12", 1},
      {"(2I12)", "Ix212", 0},
      {"(I4, :, A)", "I4 : A", 0},
      {"  ( A ,I3 )  ", "A I3", 0},
  };
  for (const Case& c : cases) {
    const LayoutParse parse = parseLayout(c.notation);
    ASSERT_EQ(parse.error, nullptr) << c.notation;
    EXPECT_EQ(describe(parse.layout), c.fields) << c.notation;
    EXPECT_EQ(parse.layout.runTimeValueCount, c.runTimeValues) << c.notation;
  }
}

TEST(Layout, RefusesMalformedNotationWithTheColumn) {
  struct Case {
    const char* notation;
    std::int32_t column;
  };
  const Case cases[] = {
      {"I4, A", 1},         // no parentheses
      {"()", 3},            // no field
      {"(I4 A)", 5},        // no comma
      {"(X)", 2},           // unknown field
      {"(T)", 3},           // T without a column
      {"(TR0)", 5},         // zero columns
      {"(I{}, A)", 4},      // empty name
      {"(I{w, A)", 9},      // unclosed brace
      {"({n}A)", 5},        // only I repeats
      {"(I4, A", 7},        // unclosed layout
      {"(I4) x", 6},        // text after the layout
      {"(A0)", 4},          // zero width
      {"(I12345)", 8},      // width beyond four digits
  };
  for (const Case& c : cases) {
    const LayoutParse parse = parseLayout(c.notation);
    EXPECT_NE(parse.error, nullptr) << c.notation;
    EXPECT_EQ(parse.column, c.column) << c.notation;
  }
}

TEST(Layout, TooManyFieldsIsRefused) {
  EXPECT_NE(parseLayout("(A, A, A, A, A, A, A, A, A, A, A, A, A, A, A, A, A)").error, nullptr);
  EXPECT_EQ(parseLayout("(A, A, A, A, A, A, A, A, A, A, A, A, A, A, A, A)").error, nullptr);
}

// The compile-time form is what every call site uses: a malformed notation there would not
// build. This only checks that it yields the same layout as the run-time parser.
TEST(Layout, CompileTimeFormEqualsRunTimeParse) {
  constexpr Layout row = layout("(I4, T10, A, T48, I2)");
  EXPECT_EQ(describe(row), describe(parseLayout("(I4, T10, A, T48, I2)").layout));
}

}  // namespace
}  // namespace alocare::text
