#include "text/record_io.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "text/record_source.h"

namespace alocare::text {

namespace {

constexpr const char* kExpectedInteger = "un numar intreg";

[[noreturn]] void internalError(std::string_view what) {
  throw ErrorStop("Eroare interna: " + std::string(what) + ".");
}

bool isDataField(const Field& field) {
  return field.kind == FieldKind::kText || field.kind == FieldKind::kInteger;
}

// One record being laid out: characters land at the present position, replacing what stands
// there; columns skipped over are blanks; the record is as long as its highest column written.
struct RecordBuilder {
  std::string record;
  std::size_t position = 0;

  void put(std::string_view chars) {
    if (record.size() < position) record.resize(position, ' ');
    const std::size_t overlap = std::min(chars.size(), record.size() - position);
    record.replace(position, overlap, chars.substr(0, overlap));
    record.append(chars.substr(overlap));
    position += chars.size();
  }
};

// The one place that pads: `chars` right-justified in `width` columns.
std::string rightJustified(std::string_view chars, std::int32_t width) {
  const auto columns = static_cast<std::size_t>(width);
  if (chars.size() >= columns) return std::string(chars.substr(0, columns));
  return std::string(columns - chars.size(), ' ') + std::string(chars);
}

// The one place that overflows: an integer too wide for its field is all asterisks.
std::string integerField(std::int32_t value, std::int32_t width) {
  const std::string digits = std::to_string(value);
  if (digits.size() > static_cast<std::size_t>(width)) {
    return std::string(static_cast<std::size_t>(width), '*');
  }
  return rightJustified(digits, width);
}

std::string dataField(const Field& field, std::int32_t width, const Item& item) {
  if (field.kind == FieldKind::kText) {
    if (!item.isText) internalError("un numar scris cu un camp A");
    return field.width == 0 ? std::string(item.text) : rightJustified(item.text, field.width);
  }
  if (item.isText) internalError("un text scris cu un camp I");
  if (width < 1) internalError("un camp I de latime " + std::to_string(width));
  return integerField(item.integer, width);
}

// Lays out `items` with `layout`, continuing `pending` when the channel left one open, and
// hands every finished record to `emit(record, keepPending)`.
template <class Emit>
void layOut(const Layout& layout, std::string pending, std::initializer_list<Item> items,
            std::initializer_list<std::int32_t> runTimeValues, Emit emit) {
  if (static_cast<std::int32_t>(runTimeValues.size()) != layout.runTimeValueCount) {
    internalError("numarul valorilor de executie nu se potriveste cu formatul");
  }
  RecordBuilder builder{std::move(pending), 0};
  builder.position = builder.record.size();
  const Item* item = items.begin();
  const std::int32_t* value = runTimeValues.begin();
  bool keepPending = false;
  bool stopped = false;
  for (std::int32_t index = 0; index < layout.fieldCount && !stopped; ++index) {
    const Field& field = layout.fields[static_cast<std::size_t>(index)];
    if (isDataField(field)) {
      const std::int32_t repeat = field.repeatAtRunTime ? *value++ : field.repeat;
      const std::int32_t width = field.widthAtRunTime ? *value++ : field.width;
      for (std::int32_t copy = 0; copy < repeat && !stopped; ++copy) {
        if (item == items.end()) {
          stopped = true;
        } else {
          builder.put(dataField(field, width, *item++));
        }
      }
      continue;
    }
    switch (field.kind) {
      case FieldKind::kTab:
        builder.position = static_cast<std::size_t>(field.width - 1);
        break;
      case FieldKind::kTabRight:
        builder.position += static_cast<std::size_t>(field.width);
        break;
      case FieldKind::kSlash:
        emit(builder.record, false);
        builder = RecordBuilder{};
        break;
      case FieldKind::kDollar:
        keepPending = true;
        break;
      case FieldKind::kColon:
        stopped = item == items.end();
        break;
      default:
        break;
    }
  }
  if (item != items.end()) internalError("mai multe valori decat campuri in format");
  emit(builder.record, keepPending);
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
  std::size_t start = packed[0] == '+' || packed[0] == '-' ? 1 : 0;
  const bool digitsOnly = start < packed.size() &&
      std::all_of(packed.begin() + static_cast<std::ptrdiff_t>(start), packed.end(),
                  [](char c) { return c >= '0' && c <= '9'; });
  std::int32_t value = 0;
  if (digitsOnly) {
    if (packed[0] == '+') packed.erase(0, 1);
    const auto [end, error] = std::from_chars(packed.data(), packed.data() + packed.size(), value);
    if (error == std::errc() && end == packed.data() + packed.size()) return value;
  }
  throwInputError(where, kExpectedInteger, quoted(trimmed(chars)));
}

void readWithLayout(RecordSource& source, const Layout& layout,
                    std::initializer_list<Target> targets) {
  std::string record;
  if (!source.next(record)) source.endOfInput("o linie de text");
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
        position = static_cast<std::size_t>(field.width - 1);
        break;
      case FieldKind::kTabRight:
        position += static_cast<std::size_t>(field.width);
        break;
      case FieldKind::kSlash:
        if (!source.next(record)) source.endOfInput("o linie de text");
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
  std::string pending = channel.hasPending ? channel.pending : std::string();
  layOut(layout, std::move(pending), items, runTimeValues,
         [&](const std::string& record, bool keepPending) {
           emitRecord(channel, record, keepPending);
         });
}

std::string formatRecord(const Layout& layout, std::initializer_list<Item> items,
                         std::initializer_list<std::int32_t> runTimeValues) {
  std::vector<std::string> records;
  layOut(layout, {}, items, runTimeValues,
         [&](const std::string& record, bool) { records.push_back(record); });
  if (records.size() != 1) internalError("un format de o singura linie scrie mai multe linii");
  return records.front();
}

void writeToText(std::span<char> text, const Layout& layout, std::initializer_list<Item> items,
                 std::initializer_list<std::int32_t> runTimeValues) {
  std::vector<std::string> records;
  layOut(layout, {}, items, runTimeValues,
         [&](const std::string& record, bool) { records.push_back(record); });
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
