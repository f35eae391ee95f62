#include "text/record_io.h"

#include <span>
#include <string>
#include <vector>

#include "text/numbers.h"
#include "text/record_builder.h"
#include "text/record_source.h"

namespace alocare::text {

namespace detail {

void layoutError(std::string_view what) {
  throw ErrorStop("Eroare interna: " + std::string(what) + ".");
}

}  // namespace detail

namespace {

constexpr std::string_view kExpectedLine = "o linie de text";

using detail::LayoutCursor;
using detail::layoutError;
using detail::RecordBuilder;

bool isDataField(const Field& field) {
  return field.kind == FieldKind::kText || field.kind == FieldKind::kInteger;
}

std::span<const Field> fieldsOf(const Layout& layout) {
  return {layout.fields.data(), static_cast<std::size_t>(layout.fieldCount)};
}

// Lays out `items` with `layout` from `builder` (a new record, or a pending one continued), and
// hands every finished record to `emit(record, keepPending)`, a view valid for that call only.
template <class Emit>
void layOut(const Layout& layout, RecordBuilder& builder, std::initializer_list<Item> items,
            std::initializer_list<std::int32_t> runTimeValues, Emit emit) {
  if (static_cast<std::int32_t>(runTimeValues.size()) != layout.runTimeValueCount) {
    layoutError("numarul valorilor de executie nu se potriveste cu formatul");
  }
  LayoutCursor cursor{items.begin(), items.end(), runTimeValues.begin()};
  for (const Field& field : fieldsOf(layout)) {
    if (!layOutField(field, builder, cursor, emit)) break;
  }
  finishLayout(builder, cursor, emit);
}

// The records that `layout` lays out for `items` from column 1 of a new record; the last one is
// among them even when the layout leaves it pending ($).
std::vector<std::string> recordsOf(const Layout& layout, std::initializer_list<Item> items,
                                   std::initializer_list<std::int32_t> runTimeValues) {
  std::vector<std::string> records;
  RecordBuilder builder;
  layOut(layout, builder, items, runTimeValues,
         [&](std::string_view record, bool) { records.emplace_back(record); });
  return records;
}

// Takes `width` columns from `position` of `record`, blank-padded past its end.
std::string columnsOf(const std::string& record, std::size_t position, std::int32_t width) {
  std::string chars = position < record.size() ? record.substr(position, static_cast<std::size_t>(width)) : "";
  chars.resize(static_cast<std::size_t>(width), ' ');
  return chars;
}

// Reads an Iw field: blanks anywhere are ignored, all blanks read as 0, then an optional sign
// and decimal digits within 32 bits.
std::int32_t integerFromField(const std::string& chars, const Place& where) {
  std::string packed;
  for (char c : chars) {
    if (c != ' ') packed.push_back(c);
  }
  if (packed.empty()) return 0;
  const ParsedInteger parsed = parseInteger(packed);
  if (parsed.error == NumberError::kNone) return parsed.value;
  throwInputError(where, kExpectedInteger, quoted(trimmed(chars)));
}

void readWithLayout(RecordSource& source, const Layout& layout,
                    std::initializer_list<Target> targets) {
  std::string record;
  if (!source.next(record)) source.endOfInput(kExpectedLine);
  std::size_t position = 0;
  const Target* target = targets.begin();
  for (std::int32_t index = 0; index < layout.fieldCount; ++index) {
    const Field& field = layout.fields[static_cast<std::size_t>(index)];
    if (isDataField(field)) {
      if (field.repeatAtRunTime || field.widthAtRunTime) layoutError("campuri de executie la citire");
      for (std::int32_t copy = 0; copy < field.repeat; ++copy) {
        if (target == targets.end()) return;
        if (field.kind == FieldKind::kText) {
          if (target->integer != nullptr) layoutError("un numar citit cu un camp A");
          const std::size_t length = target->text.size();
          const std::int32_t width = field.width == 0 ? static_cast<std::int32_t>(length) : field.width;
          const std::string chars = columnsOf(record, position, width);
          // Aw into a longer text is left-justified; into a shorter one keeps its rightmost part.
          storeText(target->text, chars.size() > length ? chars.substr(chars.size() - length) : chars);
          position += static_cast<std::size_t>(width);
        } else {
          if (target->integer == nullptr) layoutError("un text citit cu un camp I");
          *target->integer = integerFromField(columnsOf(record, position, field.width), source.place());
          position += static_cast<std::size_t>(field.width);
        }
        ++target;
      }
      continue;
    }
    switch (field.kind) {
      case FieldKind::kTab:
      case FieldKind::kTabRight:
        position = detail::tabbedPosition(field, position);
        break;
      case FieldKind::kSlash:
        if (!source.next(record)) source.endOfInput(kExpectedLine);
        position = 0;
        break;
      case FieldKind::kColon:
        if (target == targets.end()) return;
        break;
      default:
        break;
    }
  }
}

}  // namespace

void write(Channel& channel, const Layout& layout, std::initializer_list<Item> items,
           std::initializer_list<std::int32_t> runTimeValues) {
  // A pending record is continued from a copy: it stays whole on the channel until the write
  // hands on the record that replaces it.
  RecordBuilder builder;
  builder.continueRecord(pendingRecord(channel));
  layOut(layout, builder, items, runTimeValues, [&](std::string_view record, bool keepPending) {
    emitRecord(channel, record, keepPending);
  });
}

std::string formatRecord(const Layout& layout, std::initializer_list<Item> items,
                         std::initializer_list<std::int32_t> runTimeValues) {
  const std::vector<std::string> records = recordsOf(layout, items, runTimeValues);
  if (records.size() != 1) layoutError("un format de o singura linie scrie mai multe linii");
  return records.front();
}

void writeToText(std::span<char> text, const Layout& layout, std::initializer_list<Item> items,
                 std::initializer_list<std::int32_t> runTimeValues) {
  const std::vector<std::string> records = recordsOf(layout, items, runTimeValues);
  const Place where{"textul intern", 1};
  if (records.size() != 1) throwOutputError(where, "scrierea cere mai multe linii");
  if (records.front().size() > text.size()) {
    throwOutputError(where, "scrierea cere " + std::to_string(records.front().size()) +
                                " coloane, textul are " + std::to_string(text.size()));
  }
  storeText(text, records.front());
}

void read(Channel& channel, const Layout& layout, std::initializer_list<Target> targets) {
  RecordSource source = RecordSource::of(channel);
  readWithLayout(source, layout, targets);
}

void readFromText(std::string_view record, const Layout& layout,
                  std::initializer_list<Target> targets, const Place& where) {
  RecordSource source = RecordSource::of(record, where);
  readWithLayout(source, layout, targets);
}

}  // namespace alocare::text
