// The laying out of one record by a layout's fields, shared by the writer of any layout and the
// writer of a layout fixed when the program is compiled (see record_io.h): one field at a time,
// with the same rules either way. Callers outside the text layer use record_io.h.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "text/items.h"
#include "text/layout.h"

// For the steps a compiled layout must have inlined to gain anything: with the field a
// constant, the switch on its kind and its checks fold away.
#if defined(__GNUC__)
#define ALOCARE_INLINE_STEP [[gnu::always_inline]] inline
#elif defined(_MSC_VER)
#define ALOCARE_INLINE_STEP __forceinline
#else
#define ALOCARE_INLINE_STEP inline
#endif

namespace alocare::text::detail {

// Ends the run with an internal error: a layout and its items that do not fit each other.
[[noreturn]] void layoutError(std::string_view what);

// "00" to "99", two characters each: the digits of an integer are written a pair at a time.
inline constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (std::size_t pair = 0; pair < 100; ++pair) {
    pairs[2 * pair] = static_cast<char>('0' + pair / 10);
    pairs[2 * pair + 1] = static_cast<char>('0' + pair % 10);
  }
  return pairs;
}();

// Where a T or TR field moves `position` (columns counted from 0), in a write or a read alike:
// Tn to column n, TRn n columns to the right.
inline std::size_t tabbedPosition(const Field& field, std::size_t position) {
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
  ALOCARE_INLINE_STEP char* take(std::size_t count) {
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
  ALOCARE_INLINE_STEP void putInteger(std::int32_t value, std::int32_t width) {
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
  ALOCARE_INLINE_STEP void putDataField(const Field& field, std::int32_t width, const Item& item) {
    if (item.isText != (field.kind == FieldKind::kText)) [[unlikely]] {
      layoutError(item.isText ? "un text scris cu un camp I" : "un numar scris cu un camp A");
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
ALOCARE_INLINE_STEP bool layOutField(const Field& field, RecordBuilder& builder,
                                     LayoutCursor& cursor, Emit& emit) {
  switch (field.kind) {
    case FieldKind::kText:
    case FieldKind::kInteger: {
      const std::int32_t repeat = field.repeatAtRunTime ? *cursor.value++ : field.repeat;
      const std::int32_t width = field.widthAtRunTime ? *cursor.value++ : field.width;
      if (width < 1 && field.kind == FieldKind::kInteger) [[unlikely]] {
        layoutError("un camp I de latime " + std::to_string(width));
      }
      for (std::int32_t copy = 0; copy < repeat; ++copy) {
        if (cursor.item == cursor.end) return false;
        builder.putDataField(field, width, *cursor.item++);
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
  if (cursor.item != cursor.end) layoutError("mai multe valori decat campuri in format");
  emit(builder.record(), cursor.keepPending);
}

}  // namespace alocare::text::detail
