// Fuzzes the layout notation and the layout writer. The input's first line is a notation for
// text::parseLayout; the rest of the bytes choose the run-time values of its braces and the
// items of a write, each of the kind its field takes (the writer's precondition). When the
// notation parses, the items are laid out with formatRecord, written to a file channel (once,
// and twice in a row so that a pending record is continued) and written into text variables,
// and these promises are checked:
// - a record is never longer than the columns its fields can reach (the items' widths plus
//   every tab and right move), and holds only blanks, digits, signs, asterisks and the items'
//   own characters;
// - a file holds whole records, each ended by CR LF, and a one-record layout puts exactly the
//   formatRecord characters there;
// - a text variable of the record's length receives the record exactly, a longer one the record
//   and blanks, a shorter one refuses the write with an output error;
// - the records, in formatRecord and in the file (one write, and two in a row), are exactly
//   those of a plain model of the layout rules: columns from 1, T to a column of the record
//   and TR to the right, a character replacing what stands in its column, A at the item's
//   length (an empty text still takes the record up to its column), Aw cut to its first w
//   characters or right-justified, Iw right-justified with a minus sign and w asterisks when
//   the value does not fit, I as I12, {v}I repeated, '/' a new record, '$' a record left
//   pending for the next write, ':' and a data field without an item ending the write.
// The model parses the notation itself, from the notation's rules, and must accept exactly the
// notations that text::parseLayout accepts; the items are planned and the records laid out from
// the model's own fields. A notation that does not parse must say where: a column within the
// notation or just past it.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz_support.h"
#include "text/channel.h"
#include "text/error_stop.h"
#include "text/items.h"
#include "text/layout.h"
#include "text/record_io.h"

namespace {

using alocare::fuzz::check;
using alocare::text::Item;

constexpr std::size_t kMaxItems = 12;
constexpr std::size_t kMaxValues = alocare::text::kMaxFields;

// --- The model's own reading of the notation ----------------------------------------------------
// "(" fields separated by "," ")": blanks (and only blanks) may stand around the parentheses,
// fields and commas. At most 16 fields. A number is 1 to 4 digits and at least 1. Fields: A, Aw;
// I (12 columns), Iw, I{name} (the width given at the call); a repeated I: nI, nIw, {name}I,
// {name}Iw; Tn, TRn; /, $, :. A name in braces is any text of at least one character up to the
// first "}". The run-time values are given in the order of the braces.
enum class Kind { kText, kInteger, kTab, kTabRight, kSlash, kDollar, kColon };

struct ModelField {
  Kind kind = Kind::kSlash;
  std::int32_t width = 0;  // A: 0 for the item's own length; I: 12 unless given
  bool widthAtRunTime = false;
  std::int32_t repeat = 1;
  bool repeatAtRunTime = false;
};

constexpr std::size_t kModelMaxFields = 16;

class NotationReader {
 public:
  explicit NotationReader(std::string_view text) : text_(text) {}

  // The fields, or false when the notation breaks a rule.
  bool read(std::vector<ModelField>& fields) {
    blanks();
    if (!accept('(')) return false;
    for (;;) {
      blanks();
      if (fields.size() == kModelMaxFields) return false;
      ModelField field;
      if (!readField(field)) return false;
      fields.push_back(field);
      blanks();
      if (accept(')')) break;
      if (!accept(',')) return false;
    }
    blanks();
    return at_ == text_.size();
  }

 private:
  char next() const { return at_ < text_.size() ? text_[at_] : '\0'; }
  bool accept(char c) {
    if (next() != c) return false;
    ++at_;
    return true;
  }
  void blanks() {
    while (next() == ' ') ++at_;
  }
  static bool digit(char c) { return c >= '0' && c <= '9'; }
  // A number at the present position: false when none stands here or it breaks the rule.
  bool number(std::int32_t& value) {
    std::size_t end = at_;
    while (end < text_.size() && digit(text_[end])) ++end;
    const std::size_t digits = end - at_;
    if (digits == 0 || digits > 4) return false;
    value = 0;
    for (; at_ < end; ++at_) value = value * 10 + (text_[at_] - '0');
    return value >= 1;
  }
  // A width if digits stand here; `width` keeps its value otherwise.
  bool optionalNumber(std::int32_t& width) { return !digit(next()) || number(width); }
  bool name() {
    if (!accept('{')) return false;
    const std::size_t close = text_.find('}', at_);
    if (close == std::string_view::npos || close == at_) return false;
    at_ = close + 1;
    return true;
  }
  bool readField(ModelField& field) {
    const char c = next();
    if (c == '{' || digit(c)) {
      if (c == '{') {
        if (!name()) return false;
        field.repeatAtRunTime = true;
      } else if (!number(field.repeat)) {
        return false;
      }
      if (!accept('I')) return false;
      field.kind = Kind::kInteger;
      field.width = 12;
      return optionalNumber(field.width);
    }
    ++at_;
    switch (c) {
      case 'A':
        field.kind = Kind::kText;
        return optionalNumber(field.width);
      case 'I':
        field.kind = Kind::kInteger;
        field.width = 12;
        if (next() == '{') {
          field.widthAtRunTime = true;
          return name();
        }
        return optionalNumber(field.width);
      case 'T':
        field.kind = accept('R') ? Kind::kTabRight : Kind::kTab;
        return number(field.width);
      case '/': field.kind = Kind::kSlash; return true;
      case '$': field.kind = Kind::kDollar; return true;
      case ':': field.kind = Kind::kColon; return true;
      default: return false;
    }
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

// The bytes after the notation, taken one at a time; zeros once they run out.
struct ByteStream {
  std::string_view bytes;
  std::size_t at = 0;
  std::uint8_t next() { return at < bytes.size() ? static_cast<std::uint8_t>(bytes[at++]) : 0; }
  bool done() const { return at >= bytes.size(); }
};

// Calls `use` with the elements of `values` as an initializer list (the writer's interface).
template <class T, class Use, std::size_t... I>
void callWithList(const std::vector<T>& values, Use& use, std::index_sequence<I...>) {
  use({values[I]...});
}

template <class T, std::size_t Max, class Use, std::size_t N = 0>
void withList(const std::vector<T>& values, Use& use) {
  if constexpr (N > Max) {
    alocare::fuzz::fail("more list elements than planned");
  } else {
    if (values.size() == N) {
      callWithList(values, use, std::make_index_sequence<N>{});
    } else {
      withList<T, Max, Use, N + 1>(values, use);
    }
  }
}

struct Write {
  std::vector<std::int32_t> runTimeValues;
  std::deque<std::string> texts;  // the characters the text items point to
  std::vector<Item> items;
  std::size_t columnBound = 0;    // no record can be longer
};

// Chooses the run-time values and the items for `layout` from `stream`.
Write planWrite(const std::vector<ModelField>& layout, ByteStream& stream) {
  Write plan;
  bool itemsEnded = false;
  for (const ModelField& field : layout) {
    if (field.kind == Kind::kTab || field.kind == Kind::kTabRight) {
      plan.columnBound += static_cast<std::size_t>(field.width);
      continue;
    }
    if (field.kind != Kind::kText && field.kind != Kind::kInteger) continue;
    std::int32_t repeat = field.repeat;
    std::int32_t width = field.width;
    if (field.repeatAtRunTime) {
      repeat = static_cast<std::int32_t>(stream.next() % 8) - 1;  // -1 to 6: none is fine too
      plan.runTimeValues.push_back(repeat);
    }
    if (field.widthAtRunTime) {
      const std::uint8_t chosen = stream.next();
      width = chosen == 255 ? 9999 : 1 + chosen % 40;  // a field width is at least 1
      plan.runTimeValues.push_back(width);
    }
    for (std::int32_t copy = 0; copy < repeat && !itemsEnded; ++copy) {
      if (plan.items.size() == kMaxItems || stream.done() || stream.next() % 5 == 0) {
        itemsEnded = true;
        break;
      }
      if (field.kind == Kind::kText) {
        // Letters and a few signs, so that the items' characters can be told apart.
        std::string text(stream.next() % 50, ' ');
        for (char& c : text) c = "abcxyzABCXYZ .,:_"[stream.next() % 17];
        plan.texts.push_back(std::move(text));
        plan.items.emplace_back(std::string_view(plan.texts.back()));
        plan.columnBound += field.width == 0 ? plan.texts.back().size()
                                             : static_cast<std::size_t>(field.width);
      } else {
        std::uint32_t bits = 0;
        for (int b = 0; b < 4; ++b) bits = bits << 8 | stream.next();
        plan.items.emplace_back(static_cast<std::int32_t>(bits));
        plan.columnBound += static_cast<std::size_t>(width);
      }
    }
  }
  return plan;
}

// What the model lays out: the records ended by the write, the record it leaves open (last),
// and whether that one stays pending for the next write ('$' reached).
struct ModelWrite {
  std::vector<std::string> ended;
  std::string last;
  bool pending = false;
};

// Iw of `value`: the sign and digits right-justified, or w asterisks when they do not fit.
std::string modelInteger(std::int32_t value, std::int32_t width) {
  std::int64_t magnitude = value < 0 ? -static_cast<std::int64_t>(value) : value;
  std::string chars;
  do {
    chars.insert(chars.begin(), static_cast<char>('0' + magnitude % 10));
    magnitude /= 10;
  } while (magnitude > 0);
  if (value < 0) chars.insert(chars.begin(), '-');
  const auto columns = static_cast<std::size_t>(width);
  if (chars.size() > columns) return std::string(columns, '*');
  return std::string(columns - chars.size(), ' ') + chars;
}

ModelWrite modelWrite(const std::vector<ModelField>& layout, const std::vector<Item>& items,
                      const std::vector<std::int32_t>& runTimeValues, std::string pending) {
  ModelWrite out;
  std::string& record = out.last;
  record = std::move(pending);
  std::size_t column = record.size();  // where the next character goes, from 0
  std::size_t nextItem = 0;
  std::size_t nextValue = 0;
  auto put = [&](const std::string& chars) {
    // A text of no characters (no text of the run is one, but the console's own message box
    // writes an empty line as (T2, A) and shows it as one blank) takes the record up to where
    // it stands.
    if (chars.empty() && column > record.size()) record.resize(column, ' ');
    for (const char c : chars) {
      if (column >= record.size()) record.resize(column + 1, ' ');
      record[column++] = c;
    }
  };
  for (const ModelField& field : layout) {
    switch (field.kind) {
      case Kind::kText:
      case Kind::kInteger: {
        const std::int32_t copies = field.repeatAtRunTime ? runTimeValues[nextValue++] : field.repeat;
        const std::int32_t width = field.widthAtRunTime ? runTimeValues[nextValue++] : field.width;
        for (std::int32_t copy = 0; copy < copies; ++copy) {
          if (nextItem == items.size()) return out;
          const Item& item = items[nextItem++];
          if (field.kind == Kind::kInteger) {
            put(modelInteger(item.integer, width));
          } else if (width == 0) {
            put(std::string(item.text));
          } else if (item.text.size() >= static_cast<std::size_t>(width)) {
            put(std::string(item.text.substr(0, static_cast<std::size_t>(width))));
          } else {
            put(std::string(static_cast<std::size_t>(width) - item.text.size(), ' ') +
                std::string(item.text));
          }
        }
        break;
      }
      case Kind::kTab: column = static_cast<std::size_t>(field.width) - 1; break;
      case Kind::kTabRight: column += static_cast<std::size_t>(field.width); break;
      case Kind::kSlash:
        out.ended.push_back(record);
        record.clear();
        column = 0;
        break;
      case Kind::kDollar: out.pending = true; break;
      case Kind::kColon:
        if (nextItem == items.size()) return out;
        break;
    }
  }
  return out;
}

// The records a file holds after `writes` writes in a row and its close, by the model: a
// record left pending is continued by the next write, and ended by the close.
std::vector<std::string> modelFile(const std::vector<ModelField>& layout, const Write& plan,
                                   int writes) {
  std::vector<std::string> records;
  ModelWrite previous;
  for (int k = 0; k < writes; ++k) {
    ModelWrite one = modelWrite(layout, plan.items, plan.runTimeValues,
                                previous.pending ? std::move(previous.last) : std::string());
    records.insert(records.end(), one.ended.begin(), one.ended.end());
    if (!one.pending) records.push_back(one.last);
    previous = std::move(one);
  }
  if (previous.pending) records.push_back(previous.last);
  return records;
}

std::vector<std::string> fileRecords(const std::string& bytes) {
  std::vector<std::string> records;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    check(end != std::string::npos, "every record in a file ends with CR LF", bytes);
    records.push_back(bytes.substr(start, end - start));
    check(records.back().find('\n') == std::string::npos, "no bare line feed in a record", bytes);
    start = end + 2;
  }
  return records;
}

void checkRecordCharacters(const std::string& record, const Write& plan) {
  for (const char c : record) {
    if (c == ' ' || c == '-' || c == '*' || (c >= '0' && c <= '9')) continue;
    bool fromItem = false;
    for (const std::string& text : plan.texts) fromItem |= text.find(c) != std::string::npos;
    check(fromItem, "a record holds only the items' characters", record);
  }
}

void exercise(const alocare::text::Layout& layout, const std::vector<ModelField>& model,
              const Write& plan) {
  const std::string path = alocare::fuzz::scratchFolder() + "/records.txt";
  auto useItems = [&](std::initializer_list<Item> items) {
    auto useValues = [&](std::initializer_list<std::int32_t> values) {
      std::string record;
      bool oneRecord = true;
      try {
        record = alocare::text::formatRecord(layout, items, values);
      } catch (const alocare::text::ErrorStop& stop) {
        alocare::fuzz::checkStopMessage(stop, "Eroare interna: un format de o singura linie");
        oneRecord = false;
      }

      // The file: once, then twice in a row (a record left pending by $ is continued).
      for (int writes = 1; writes <= 2; ++writes) {
        std::FILE* stream = std::fopen(path.c_str(), "wb");
        check(stream != nullptr, "the record file opens");
        alocare::text::Channel file;
        alocare::text::attachFile(file, stream, path, /*forWriting=*/true);
        for (int k = 0; k < writes; ++k) alocare::text::write(file, layout, items, values);
        alocare::text::close(file);
        const std::string bytes = alocare::fuzz::readWholeFile(path);
        const std::vector<std::string> records = fileRecords(bytes);
        check(!records.empty(), "a write produces a record");
        for (const std::string& each : records) {
          check(each.size() <= plan.columnBound * static_cast<std::size_t>(writes),
                "a record stays within the columns its fields reach", each);
          checkRecordCharacters(each, plan);
        }
        if (writes == 1) {
          check(oneRecord == (records.size() == 1), "formatRecord refuses exactly the records");
          if (oneRecord) check(records[0] == record, "a file record equals formatRecord", bytes);
        }
        check(records == modelFile(model, plan, writes), "the file holds the model's records",
              bytes);
      }
      if (!oneRecord) return;

      // Text variables of the record's length, longer, and shorter.
      std::string exact(record.size(), '#');
      alocare::text::writeToText(std::span<char>(exact), layout, items, values);
      check(exact == record, "a text of the record's length holds the record", exact);
      std::string longer(record.size() + 5, '#');
      alocare::text::writeToText(std::span<char>(longer), layout, items, values);
      check(longer == record + "     ", "a longer text holds the record and blanks", longer);
      if (!record.empty()) {
        std::string shorter(record.size() - 1, '#');
        try {
          alocare::text::writeToText(std::span<char>(shorter), layout, items, values);
          alocare::fuzz::fail("a write into a text too short must stop", record);
        } catch (const alocare::text::ErrorStop& stop) {
          alocare::fuzz::checkStopMessage(stop, "Eroare de iesire: textul intern, linia 1: ");
        }
      }
    };
    withList<std::int32_t, kMaxValues>(plan.runTimeValues, useValues);
  };
  withList<Item, kMaxItems>(plan.items, useItems);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t feed = input.find('\n');
  const std::string_view notation = input.substr(0, feed);
  ByteStream stream{feed == std::string_view::npos ? std::string_view() : input.substr(feed + 1)};

  const alocare::text::LayoutParse parse = alocare::text::parseLayout(notation);
  std::vector<ModelField> model;
  const bool modelAccepts = NotationReader(notation).read(model);
  check(modelAccepts == (parse.error == nullptr),
        "the notation is accepted exactly when the model reads it", notation);
  if (parse.error != nullptr) {
    check(parse.column >= 1 && static_cast<std::size_t>(parse.column) <= notation.size() + 1,
          "a notation error names a column of the notation", notation);
    return 0;
  }
  check(parse.layout.fieldCount == static_cast<std::int32_t>(model.size()),
        "the layout holds the model's fields", notation);
  const Write plan = planWrite(model, stream);
  exercise(parse.layout, model, plan);
  return 0;
}
