#include "text/record_io.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace alocare::text {

namespace {

// "00" to "99", two characters each: the digits of an integer are written a pair at a time.
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (std::size_t pair = 0; pair < 100; ++pair) {
    pairs[2 * pair] = static_cast<char>('0' + pair / 10);
    pairs[2 * pair + 1] = static_cast<char>('0' + pair % 10);
  }
  return pairs;
}();

// One record being laid out: characters land at the present position, replacing what stands
// there; columns skipped over are blanks; the record is as long as its highest column written.
//
// A report row is a handful of fields, and a run writes thousands of rows, so the fields are
// formatted straight into the record's columns, without a string of their own, and the columns
// of a short record stay in an array on the stack; they move into `wide` when the record
// outgrows the array. Every column from `length` on is a blank, so that a tab or a field
// beyond the record's end finds its blanks already there.
struct RecordBuilder {
  std::array<char, 160> small;
  std::string wide;
  char* columns = small.data();  // `small`, or `wide` once the record has outgrown it
  std::size_t capacity = small.size();
  std::size_t length = 0;        // the highest column written so far
  std::size_t position = 0;

  RecordBuilder() { small.fill(' '); }
  RecordBuilder(const RecordBuilder&) = delete;
  RecordBuilder& operator=(const RecordBuilder&) = delete;

  // Continues `pending`, positioned after its last column; an empty one leaves a new record.
  void continueRecord(std::string_view pending) {
    if (pending.empty()) return;  // most writes: no work for each record of a report
    std::memcpy(take(pending.size()), pending.data(), pending.size());
  }

  // The record so far; valid until the next change.
  std::string_view record() const { return {columns, length}; }

  // Starts a new record in the same columns, blank again.
  void startRecord() {
    std::memset(columns, ' ', length);
    length = 0;
    position = 0;
  }

  // Makes columns position + 1 .. position + count part of the record, moves the position
  // past them and returns where they begin; the caller fills every one of them.
  char* take(std::size_t count) {
    const std::size_t end = position + count;
    if (end > capacity) [[unlikely]] grow(end);
    length = std::max(length, end);
    position = end;
    return columns + end - count;
  }

  void grow(std::size_t end) {
    if (columns == small.data()) wide.assign(small.data(), small.size());
    wide.resize(std::max(end, 2 * capacity), ' ');
    columns = wide.data();
    capacity = wide.size();
  }

  // An empty text still takes its place: the columns skipped over before it become blanks.
  void put(std::string_view chars) {
    char* const at = take(chars.size());
    if (!chars.empty()) std::memcpy(at, chars.data(), chars.size());
  }

  // The one place that pads: `chars` right-justified in `width` columns, cut to their first
  // `width` when they are longer.
  void putRightJustified(std::string_view chars, std::int32_t width) {
    const auto columns = static_cast<std::size_t>(width);
    char* at = take(columns);
    const std::size_t shown = std::min(chars.size(), columns);
    std::memset(at, ' ', columns - shown);
    if (shown > 0) std::memcpy(at + columns - shown, chars.data(), shown);
  }

  // The one place that overflows: an integer too wide for its field is all asterisks. The
  // digits are written from the field's right end leftwards, two at a time while two more
  // remain and fit, the blanks before them last.
  void putInteger(std::int32_t value, std::int32_t width) {
    const bool overwrites = position < length;  // else the field's columns are blanks already
    char* const at = take(static_cast<std::size_t>(width));
    char* cursor = at + width;
    // The magnitude as unsigned, so that -2^31 has one too.
    std::uint32_t magnitude =
        value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    while (magnitude >= 10 && cursor - at >= 2) {
      cursor -= 2;
      std::memcpy(cursor, &kDigitPairs[2 * (magnitude % 100)], 2);
      magnitude /= 100;
    }
    if (magnitude >= 10) return overflow(at, width);
    // The last digit left, or the one digit of a zero.
    if (magnitude != 0 || cursor == at + width) {
      if (cursor == at) return overflow(at, width);
      *--cursor = static_cast<char>('0' + magnitude);
    }
    if (value < 0) {
      if (cursor == at) return overflow(at, width);
      *--cursor = '-';
    }
    if (overwrites) std::memset(at, ' ', static_cast<std::size_t>(cursor - at));
  }

  static void overflow(char* at, std::int32_t width) {
    std::memset(at, '*', static_cast<std::size_t>(width));
  }
};

// Where a layout stands: the items and run-time values not used yet, and whether the last
// record stays pending ($).
struct LayoutCursor {
  const Item* item;
  const Item* end;
  const std::int32_t* value;
  bool keepPending = false;
};

// Applies `field` to the record in `builder`, handing a record ended by '/' to
// `emit(record, keepPending)`. Returns false when the layout stops at this field: a data field
// or a colon with no item left.
template <class Emit>
bool layOutField(const Field& field, RecordBuilder& builder, LayoutCursor& cursor, Emit& emit) {
  switch (field.kind) {
    case FieldKind::kInteger: {
      std::int32_t repeat = field.repeat;
      std::int32_t width = field.width;  // a width in the notation is 1 or more
      if (field.repeatAtRunTime || field.widthAtRunTime) [[unlikely]] {
        if (field.repeatAtRunTime) repeat = *cursor.value++;
        if (field.widthAtRunTime) width = *cursor.value++;
        if (width < 1) throwInternalError("un camp I de latime " + std::to_string(width));
      }
      for (; repeat > 0; --repeat) {
        if (cursor.item == cursor.end) return false;
        const Item& item = *cursor.item++;
        if (item.isText) [[unlikely]] throwInternalError("un text scris cu un camp I");
        builder.putInteger(item.integer, width);
      }
      return true;
    }
    case FieldKind::kText: {  // never repeated
      if (cursor.item == cursor.end) return false;
      const Item& item = *cursor.item++;
      if (!item.isText) [[unlikely]] throwInternalError("un numar scris cu un camp A");
      if (field.width == 0) {
        builder.put(item.text);
      } else {
        builder.putRightJustified(item.text, field.width);
      }
      return true;
    }
    case FieldKind::kTab:
    case FieldKind::kTabRight:
      builder.position = tabbedPosition(field, builder.position);
      return true;
    case FieldKind::kSlash:
      emit(builder.record(), false);
      builder.startRecord();
      return true;
    case FieldKind::kDollar:
      cursor.keepPending = true;
      return true;
    case FieldKind::kColon:
      return cursor.item != cursor.end;
  }
  return true;
}

// Ends the layout where its fields ended or stopped: every item must have been used; the last
// record goes to `emit`.
template <class Emit>
void finishLayout(RecordBuilder& builder, const LayoutCursor& cursor, Emit& emit) {
  if (cursor.item != cursor.end) throwInternalError("mai multe valori decat campuri in format");
  emit(builder.record(), cursor.keepPending);
}

// Lays out `items` with `layout` from `builder` (a new record, or a pending one continued), and
// hands every finished record to `emit(record, keepPending)`, a view valid for that call only.
template <class Emit>
void layOut(const Layout& layout, RecordBuilder& builder, std::initializer_list<Item> items,
            std::initializer_list<std::int32_t> runTimeValues, Emit emit) {
  if (static_cast<std::int32_t>(runTimeValues.size()) != layout.runTimeValueCount) {
    throwInternalError("numarul valorilor de executie nu se potriveste cu formatul");
  }
  LayoutCursor cursor{items.begin(), items.end(), runTimeValues.begin()};
  const Field* const end = layout.fields.data() + layout.fieldCount;
  for (const Field* field = layout.fields.data(); field != end; ++field) {
    if (!layOutField(*field, builder, cursor, emit)) break;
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
  if (records.size() != 1) throwInternalError("un format de o singura linie scrie mai multe linii");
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

}  // namespace alocare::text
