// Layouts: the field notation that fixes, column by column, how one write or read lays out its
// values, for example "(I4, T10, A, T46, I2)". `layout()` parses a notation once, at compile
// time, into a plain list of field descriptors: a malformed one does not compile.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "text/numbers.h"

namespace alocare::text {

enum class FieldKind : std::uint8_t {
  kText,      // A or Aw
  kInteger,   // Iw, I, I{v}
  kTab,       // Tn: the next character goes to column n
  kTabRight,  // TRn: the next character goes n columns to the right
  kSlash,     // /: ends the record
  kDollar,    // $: the record stays pending when the write finishes
  kColon,     // :: stops the layout when no item remains
};

struct Field {
  FieldKind kind = FieldKind::kSlash;
  std::int32_t width = 0;         // A: 0 means the item's declared length; I: 12 when not given
  bool widthAtRunTime = false;    // I{v}
  std::int32_t repeat = 1;        // I fields only
  bool repeatAtRunTime = false;   // {v}I
};

inline constexpr std::int32_t kMaxFields = 16;

struct Layout {
  std::array<Field, kMaxFields> fields{};
  std::int32_t fieldCount = 0;
  std::int32_t runTimeValueCount = 0;  // how many braces the notation holds
};

struct LayoutParse {
  Layout layout;
  const char* error = nullptr;  // null when the notation is well formed
  std::int32_t column = 0;      // where the error was found, from 1
};

namespace detail {

struct Cursor {
  std::string_view text;
  std::size_t at = 0;

  constexpr void skipBlanks() {
    while (at < text.size() && text[at] == ' ') ++at;
  }
  constexpr bool done() const { return at >= text.size(); }
  constexpr char peek() const { return done() ? '\0' : text[at]; }
  constexpr bool take(char c) {
    if (peek() != c) return false;
    ++at;
    return true;
  }
  // Reads an unsigned decimal number of 1 to 4 digits; -1 when none stands here, or when a
  // fifth digit follows (the position is then after that fifth digit).
  constexpr std::int32_t number() {
    const std::size_t digits = leadingDigits(text.substr(at));
    if (digits == 0) return -1;
    const std::size_t start = at;
    at += digits < 5 ? digits : 5;
    if (digits > 4) return -1;
    return parseInteger(text.substr(start, digits)).value;
  }
  // Reads an optional width of 1 to 4 digits into `width`, which keeps its value when no digit
  // stands here; false when the digits make no width (0, or a fifth digit).
  constexpr bool optionalWidth(std::int32_t& width) {
    if (!isDigit(peek())) return true;
    width = number();
    return width >= 1;
  }
  // Skips "{name}"; false when there is no closing brace or the name is empty.
  constexpr bool braces() {
    if (!take('{')) return false;
    const std::size_t start = at;
    while (!done() && peek() != '}') ++at;
    if (done() || at == start) return false;
    ++at;
    return true;
  }
};

}  // namespace detail

// Parses `notation`: fields A, Aw, Iw, I (as I12), I{v} (width given at the call), {v}I (repeat
// count given at the call), nI / nIw (fixed repeat), Tn, TRn, /, $ and :, separated by commas
// within parentheses; blanks between them are ignored; numbers are 1 to 4 digits, from 1. A
// name in braces is there for the reader only: the call supplies the run-time values in the
// order in which the braces appear. Returns the layout, or the first error and its column.
// This is layout()'s parser for run-time use (the tests of the notation itself).
constexpr LayoutParse parseLayout(std::string_view notation) {
  LayoutParse result;
  detail::Cursor cursor{notation};
  auto fail = [&](const char* why) {
    result.error = why;
    result.column = static_cast<std::int32_t>(cursor.at) + 1;
    return result;
  };
  Layout& layout = result.layout;

  cursor.skipBlanks();
  if (!cursor.take('(')) return fail("a layout begins with '('");
  cursor.skipBlanks();
  if (cursor.take(')')) return fail("a layout holds at least one field");
  while (true) {
    cursor.skipBlanks();
    if (layout.fieldCount == kMaxFields) return fail("too many fields");
    Field field;
    if (cursor.peek() == '{' || isDigit(cursor.peek())) {
      // A repeated I field: {v}I, {v}Iw, nI, nIw.
      if (cursor.peek() == '{') {
        if (!cursor.braces()) return fail("a run-time value is written {name}");
        field.repeatAtRunTime = true;
        ++layout.runTimeValueCount;
      } else {
        field.repeat = cursor.number();
        if (field.repeat < 1) return fail("a repeat count is 1 to 9999");
      }
      if (!cursor.take('I')) return fail("only an I field can be repeated");
      field.kind = FieldKind::kInteger;
      field.width = 12;
      if (!cursor.optionalWidth(field.width)) return fail("a field width is 1 to 9999");
    } else if (cursor.take('A')) {
      field.kind = FieldKind::kText;
      if (!cursor.optionalWidth(field.width)) return fail("a field width is 1 to 9999");
    } else if (cursor.take('I')) {
      field.kind = FieldKind::kInteger;
      field.width = 12;
      if (cursor.peek() == '{') {
        if (!cursor.braces()) return fail("a run-time value is written {name}");
        field.widthAtRunTime = true;
        ++layout.runTimeValueCount;
      } else if (!cursor.optionalWidth(field.width)) {
        return fail("a field width is 1 to 9999");
      }
    } else if (cursor.take('T')) {
      field.kind = cursor.take('R') ? FieldKind::kTabRight : FieldKind::kTab;
      field.width = cursor.number();
      if (field.width < 1) return fail("T and TR take a column count of 1 to 9999");
    } else if (cursor.take('/')) {
      field.kind = FieldKind::kSlash;
    } else if (cursor.take('$')) {
      field.kind = FieldKind::kDollar;
    } else if (cursor.take(':')) {
      field.kind = FieldKind::kColon;
    } else {
      return fail("unknown field");
    }
    layout.fields[static_cast<std::size_t>(layout.fieldCount++)] = field;
    cursor.skipBlanks();
    if (cursor.take(')')) break;
    if (!cursor.take(',')) return fail("fields are separated by ','");
  }
  cursor.skipBlanks();
  if (!cursor.done()) return fail("nothing may follow ')'");
  return result;
}

// The compile-time form, which every write and read uses: a malformed notation does not
// compile, so none can reach a run.
consteval Layout layout(std::string_view notation) {
  const LayoutParse parse = parseLayout(notation);
  if (parse.error != nullptr) throw "malformed layout";  // not a constant expression: no build
  return parse.layout;
}

// Whether `field` takes an item (A or I).
constexpr bool isDataField(const Field& field) {
  return field.kind == FieldKind::kText || field.kind == FieldKind::kInteger;
}

// Where a T or TR field moves `position` (columns counted from 0), in a write or a read alike:
// Tn to column n, TRn n columns to the right.
constexpr std::size_t tabbedPosition(const Field& field, std::size_t position) {
  const auto columns = static_cast<std::size_t>(field.width);
  return field.kind == FieldKind::kTab ? columns - 1 : position + columns;
}

}  // namespace alocare::text
