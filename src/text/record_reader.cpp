#include "text/record_io.h"

#include <string>

#include "text/numbers.h"
#include "text/record_source.h"

namespace alocare::text {

namespace {

// Names what the end-of-input error says was wanted, both at the first record and at each slash.
constexpr std::string_view kExpectedLine = "o linie de text";

// Takes `width` columns from `position` of `record`, blank-padded past its end.
std::string columnsOf(const std::string& record, std::size_t position, std::int32_t width) {
  // For example, record "ab", position 1, width 4 gives "b   ". A position at or past the end
  // gives only blanks.
  std::string chars = position < record.size() ? record.substr(position, static_cast<std::size_t>(width)) : "";
  chars.resize(static_cast<std::size_t>(width), ' ');
  return chars;
}

// Reads an Iw field: blanks anywhere are ignored, all blanks read as 0, then an optional sign
// and decimal digits within 32 bits.
std::int32_t integerFromField(const std::string& chars, const Place& where) {
  // For example, " 1 2" packs to "12" and reads 12.
  std::string packed;
  for (char c : chars) {
    if (c != ' ') packed.push_back(c);
  }
  if (packed.empty()) return 0;
  const ParsedInteger parsed = parseInteger(packed);
  if (parsed.error == NumberError::kNone) return parsed.value;
  // The message quotes the field's text without its outer blanks, not the packed one.
  throwInputError(where, kExpectedInteger, quoted(trimmed(chars)));
}

void readWithLayout(RecordSource& source, const Layout& layout,
                    std::initializer_list<Target> targets) {
  // A read always needs its first record, even when the layout has no data field.
  std::string record;
  if (!source.next(record)) source.endOfInput(kExpectedLine);
  std::size_t position = 0;
  const Target* target = targets.begin();
  for (std::int32_t index = 0; index < layout.fieldCount; ++index) {
    const Field& field = layout.fields[static_cast<std::size_t>(index)];
    if (isDataField(field)) {
      // Read has no run-time values to draw on, so every repeat and width must be fixed in the
      // layout.
      if (field.repeatAtRunTime || field.widthAtRunTime) throwInternalError("campuri de executie la citire");
      for (std::int32_t copy = 0; copy < field.repeat; ++copy) {
        // Running out of targets ends the read at once. The remaining fields are not applied, and
        // the rest of the record is ignored.
        if (target == targets.end()) return;
        if (field.kind == FieldKind::kText) {
          if (target->integer != nullptr) throwInternalError("un numar citit cu un camp A");
          const std::size_t length = target->text.size();
          // A zero width takes as many columns as the target text holds.
          const std::int32_t width = field.width == 0 ? static_cast<std::int32_t>(length) : field.width;
          const std::string chars = columnsOf(record, position, width);
          // Aw into a longer text is left-justified; into a shorter one keeps its rightmost part.
          storeText(target->text, chars.size() > length ? chars.substr(chars.size() - length) : chars);
          position += static_cast<std::size_t>(width);
        } else {
          if (target->integer == nullptr) throwInternalError("un text citit cu un camp I");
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
        // A tab changes only the position. The next field's columns are taken from the same
        // record.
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

// Each record comes from the channel, and running out of records is reported by the channel.
void read(Channel& channel, const Layout& layout, std::initializer_list<Target> targets) {
  RecordSource source = RecordSource::of(channel);
  readWithLayout(source, layout, targets);
}

void readFromText(std::string_view record, const Layout& layout,
                  std::initializer_list<Target> targets, const Place& where) {
  // The text is the only record, so a slash in the layout ends the input, reported at `where`.
  RecordSource source = RecordSource::of(record, where);
  readWithLayout(source, layout, targets);
}

}  // namespace alocare::text
