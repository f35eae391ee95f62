// Writing and reading records with a layout, on a channel or on a text variable: the one
// writer that applies a layout's fields to a record, and the one reader.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "text/channel.h"
#include "text/items.h"
#include "text/layout.h"

namespace alocare::text {

// Writes `items` with `layout`; `runTimeValues` supplies the braces of the layout in order.
// A pending record on the channel (left by a layout that reached $) is continued; otherwise a
// new record begins at column 1. Fields go left to right; a data field takes the next item; a
// character written where one already stands replaces it; columns never written are blanks; a
// record is as long as its highest column written. Item-less fields are still processed after
// the last item, up to the next data field, a ':' or the end of the layout. An integer too
// wide for its field is written as asterisks, never as an error; a write failure is an output
// error. REQUIRES: runTimeValues.size() == layout.runTimeValueCount; each item's kind fits its
// field.
void write(Channel& channel, const Layout& layout, std::initializer_list<Item> items = {},
           std::initializer_list<std::int32_t> runTimeValues = {});

// Reads `targets` with `layout` (A, Aw, Iw and /): one record per record of the layout; a
// short record reads as if padded with blanks; the rest of a record beyond the last field is
// skipped. An Iw field ignores blanks anywhere and reads all blanks as 0; otherwise it holds
// what parseInteger() takes. A field that does not hold a value of its kind, or the end of
// input, is an input error.
void read(Channel& channel, const Layout& layout, std::initializer_list<Target> targets);

// Writes into a text variable, as write() does one record from its column 1; the columns
// after the last one written are blanks. A write needing more columns than the text has, or a second record,
// is an output error.
void writeToText(std::span<char> text, const Layout& layout, std::initializer_list<Item> items,
                 std::initializer_list<std::int32_t> runTimeValues = {});

template <std::int32_t Length>
void writeToText(FixedText<Length>& text, const Layout& layout, std::initializer_list<Item> items,
                 std::initializer_list<std::int32_t> runTimeValues = {}) {
  writeToText(text.span(), layout, items, runTimeValues);
}

// Reads from a text variable as read() does, the text being one record; `where` names it in
// an error message.
void readFromText(std::string_view record, const Layout& layout,
                  std::initializer_list<Target> targets, const Place& where);

// The characters one record of `layout` produces for `items`, without a line end; the pure
// core of `write`, for the tests and the text variables. Throws ErrorStop when the layout
// would produce more than one record.
std::string formatRecord(const Layout& layout, std::initializer_list<Item> items,
                         std::initializer_list<std::int32_t> runTimeValues = {});

}  // namespace alocare::text
