#include "text/record_io.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "text/numbers.h"
#include "text/record_source.h"

namespace alocare::text {

namespace {

constexpr std::string_view kExpectedLine = "o linie de text";

[[noreturn]] void internalError(std::string_view what) {
  throw ErrorStop("Eroare interna: " + std::string(what) + ".");
}

// "00" to "99", two characters each: the digits of an integer are written a pair at a time.
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (std::size_t pair = 0; pair < 100; ++pair) {
    pairs[2 * pair] = static_cast<char>('0' + pair / 10);
    pairs[2 * pair + 1] = static_cast<char>('0' + pair % 10);
  }
  return pairs;
}();

bool isDataField(const Field& field) {
  return field.kind == FieldKind::kText || field.kind == FieldKind::kInteger;
}

// Where a T or TR field moves `position` (columns counted from 0), in a write or a read alike:
// Tn to column n, TRn n columns to the right.
std::size_t tabbedPosition(const Field& field, std::size_t position) {
  const auto columns = static_cast<std::size_t>(field.width);
  return field.kind == FieldKind::kTab ? columns - 1 : position + columns;
}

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
    wide.resize(std::max(end, 2 * wide.size()), ' ');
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

  // REQUIRES: width >= 1 for an I field.
  void putDataField(const Field& field, std::int32_t width, const Item& item) {
    if (item.isText != (field.kind == FieldKind::kText)) [[unlikely]] {
      internalError(item.isText ? "un text scris cu un camp I" : "un numar scris cu un camp A");
    }
    if (!item.isText) {
      putInteger(item.integer, width);
    } else if (field.width == 0) {
      put(item.text);
    } else {
      putRightJustified(item.text, field.width);
    }
  }
};

// Lays out `items` with `layout` from `builder` (a new record, or a pending one continued), and
// hands every finished record to `emit(record, keepPending)`, a view valid for that call only.
template <class Emit>
void layOut(const Layout& layout, RecordBuilder& builder, std::initializer_list<Item> items,
            std::initializer_list<std::int32_t> runTimeValues, Emit emit) {
  if (static_cast<std::int32_t>(runTimeValues.size()) != layout.runTimeValueCount) {
    internalError("numarul valorilor de executie nu se potriveste cu formatul");
  }
  const Item* item = items.begin();
  const std::int32_t* value = runTimeValues.begin();
  bool keepPending = false;
  // The layout ends at its last field, or where no item is left for a data field or a colon.
  const auto finish = [&] {
    if (item != items.end()) internalError("mai multe valori decat campuri in format");
    emit(builder.record(), keepPending);
  };
  for (const Field& field : std::span(layout.fields.data(), static_cast<std::size_t>(layout.fieldCount))) {
    switch (field.kind) {
      case FieldKind::kText:
      case FieldKind::kInteger: {
        const std::int32_t repeat = field.repeatAtRunTime ? *value++ : field.repeat;
        const std::int32_t width = field.widthAtRunTime ? *value++ : field.width;
        if (width < 1 && field.kind == FieldKind::kInteger) [[unlikely]] {
          internalError("un camp I de latime " + std::to_string(width));
        }
        for (std::int32_t copy = 0; copy < repeat; ++copy) {
          if (item == items.end()) return finish();
          builder.putDataField(field, width, *item++);
        }
        break;
      }
      case FieldKind::kTab:
      case FieldKind::kTabRight:
        builder.position = tabbedPosition(field, builder.position);
        break;
      case FieldKind::kSlash:
        emit(builder.record(), false);
        builder.startRecord();
        break;
      case FieldKind::kDollar:
        keepPending = true;
        break;
      case FieldKind::kColon:
        if (item == items.end()) return finish();
        break;
    }
  }
  finish();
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
      if (field.repeatAtRunTime || field.widthAtRunTime) internalError("campuri de executie la citire");
      for (std::int32_t copy = 0; copy < field.repeat; ++copy) {
        if (target == targets.end()) return;
        if (field.kind == FieldKind::kText) {
          if (target->integer != nullptr) internalError("un numar citit cu un camp A");
          const std::size_t length = target->text.size();
          const std::int32_t width = field.width == 0 ? static_cast<std::int32_t>(length) : field.width;
          const std::string chars = columnsOf(record, position, width);
          // Aw into a longer text is left-justified; into a shorter one keeps its rightmost part.
          storeText(target->text, chars.size() > length ? chars.substr(chars.size() - length) : chars);
          position += static_cast<std::size_t>(width);
        } else {
          if (target->integer == nullptr) internalError("un text citit cu un camp I");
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
        position = tabbedPosition(field, position);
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
  if (records.size() != 1) internalError("un format de o singura linie scrie mai multe linii");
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
