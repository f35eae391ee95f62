// List-directed transfer: values written or read in free form, without a layout (the console's
// answers and some of its lines, the seeds of a seed file).
#pragma once

#include <initializer_list>
#include <string_view>

#include "text/channel.h"
#include "text/items.h"

namespace alocare::text {

// Writes `items` as one record, continuing a pending one: a text item that comes first, or
// after an integer, is preceded by one blank; a text after a text follows it directly; an
// integer is written as I12. A write failure is an output error.
void writeListDirected(Channel& channel, std::initializer_list<Item> items);

// The record that writeListDirected writes for `items` where no record is pending, without
// its line end.
std::string formatListDirected(std::initializer_list<Item> items);

// Reads one value per target. Values are separated by blanks or tabs, or by one comma with
// optional blanks around it; a line end counts as a blank, so values may spread over lines and
// empty lines are skipped while values are needed. A '/' ends the read at once; a null value
// (nothing between two commas, or a comma first) leaves its target unchanged; r*c stands for r
// copies of c, r* for r null values. An integer is what parseInteger() takes (a sign and digits
// within 32 bits). A text is undelimited (up to a blank, tab, comma, '/' or line end) or quoted
// with ' or " (a doubled delimiter stands for one). After the last value needed the rest of
// that line is dropped. A bad value, or the end of input before every target has a value (or a
// '/'), is an input error naming the channel, the line, what was expected and what was found;
// what was expected at the end of input is `endExpected` when given, the kind of the target
// otherwise.
void readListDirected(Channel& channel, std::initializer_list<Target> targets,
                      std::string_view endExpected = {});

// Reads from a text variable; running out of characters is an end of input.
void readListDirectedFromText(std::string_view record, std::initializer_list<Target> targets,
                              const Place& where);

}  // namespace alocare::text
