#include "text/list_directed.h"

#include <string>
#include <string_view>

#include "text/numbers.h"
#include "text/record_io.h"
#include "text/record_source.h"

namespace alocare::text {

namespace {

constexpr std::string_view kExpectedText = "un text";

std::string_view expected(const Target& target) {
  return target.integer != nullptr ? kExpectedInteger : kExpectedText;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool endsUndelimited(char c) { return isBlank(c) || c == ',' || c == '/'; }

// Reads the values of one list-directed read, record by record, from its source.
struct ListReader {
  RecordSource& source;
  std::string record;
  std::size_t at = 0;
  // The last value as it was typed, its delimiters included (a quoted value's line ends left
  // out), for messages.
  std::string typed;
  // What the end of input is said to have cut short, when the caller knows better than the
  // kind of the target.
  std::string_view endExpected;

  std::string_view wanted(const Target& target) const {
    return endExpected.empty() ? expected(target) : endExpected;
  }

  // Moves past blanks, tabs and line ends; false at the end of input.
  bool skipBlanks() {
    while (true) {
      while (at < record.size() && isBlank(record[at])) ++at;
      if (at < record.size()) return true;
      if (!source.next(record)) return false;
      at = 0;
    }
  }

  // A quoted value from its opening delimiter; it may go on over line ends, which add nothing.
  // Its characters past kLongestRecordBytes are dropped (no target holds that many), so that a
  // quote never closed gathers nothing more while the rest of the input is read.
  std::string quotedValue() {
    const char delimiter = record[at++];
    std::string value;
    typed.assign(1, delimiter);
    auto keep = [](std::string& text, std::string_view piece) {
      if (text.size() < kLongestRecordBytes) text.append(piece);
    };
    while (true) {
      if (at == record.size()) {
        if (!source.next(record)) source.endOfInput("sfarsitul textului intre ghilimele");
        at = 0;
        continue;
      }
      const char c = record[at++];
      if (c != delimiter) {
        keep(value, std::string_view(&c, 1));
        keep(typed, std::string_view(&c, 1));
      } else if (at < record.size() && record[at] == delimiter) {
        keep(value, std::string_view(&c, 1));
        keep(typed, std::string_view(record).substr(at - 1, 2));
        ++at;
      } else {
        keep(typed, std::string_view(&c, 1));
        return value;
      }
    }
  }

  std::string undelimitedValue() {
    const std::size_t start = at;
    while (at < record.size() && !endsUndelimited(record[at])) ++at;
    typed = record.substr(start, at - start);
    return typed;
  }

  void store(const Target& target, const std::string& value, bool wasQuoted) {
    if (target.integer == nullptr) {
      storeText(target.text, value);
      return;
    }
    const ParsedInteger integer = parseInteger(value);
    if (wasQuoted || integer.error != NumberError::kNone) {
      // Shown as typed: a quoted answer keeps its own quotes, so that '"1"' reads as what
      // was typed (a text, which is no number).
      throwInputError(source.place(), kExpectedInteger, quoted(typed));
    }
    *target.integer = integer.value;
  }

  void read(std::initializer_list<Target> targets) {
    if (targets.size() == 0) return;
    const Target* target = targets.begin();
    if (!source.next(record)) source.endOfInput(wanted(*target));
    bool afterValue = false;  // a value was just read: a comma now only separates
    while (target != targets.end()) {
      if (!skipBlanks()) source.endOfInput(wanted(*target));
      const char c = record[at];
      if (c == ',') {
        ++at;
        if (!afterValue) ++target;  // nothing before this comma: a null value
        afterValue = false;
        continue;
      }
      if (c == '/') return;  // the targets not reached keep their values

      // An optional repeat factor r*, then the value (none: r null values).
      std::int32_t repeat = 1;
      const std::size_t digitsEnd = at + leadingDigits(std::string_view(record).substr(at));
      if (digitsEnd > at && digitsEnd < record.size() && record[digitsEnd] == '*') {
        const std::string_view digits(record.data() + at, digitsEnd - at);
        const ParsedInteger factor = parseInteger(digits);
        if (factor.error != NumberError::kNone || factor.value < 1) {
          throwInputError(source.place(), "un factor de repetare pozitiv", quoted(digits));
        }
        repeat = factor.value;
        at = digitsEnd + 1;
      }
      const bool isNull = at == record.size() || endsUndelimited(record[at]);
      const bool isQuoted = !isNull && (record[at] == '\'' || record[at] == '"');
      const std::string value = isNull ? std::string() : isQuoted ? quotedValue() : undelimitedValue();
      for (std::int32_t copy = 0; copy < repeat && target != targets.end(); ++copy, ++target) {
        if (!isNull) store(*target, value, isQuoted);
      }
      afterValue = true;
    }
    // The rest of the record is dropped: the next read starts on a new one.
  }
};

}  // namespace

std::string formatListDirected(std::initializer_list<Item> items) {
  std::string record;
  bool previousWasText = false;
  for (const Item& item : items) {
    if (item.isText) {
      if (!previousWasText) record.push_back(' ');
      record.append(item.text);
    } else {
      record.append(formatRecord(layout("(I12)"), {item.integer}));
    }
    previousWasText = item.isText;
  }
  return record;
}

void writeListDirected(Channel& channel, std::initializer_list<Item> items) {
  emitRecord(channel, std::string(pendingRecord(channel)) + formatListDirected(items), false);
}

void readListDirected(Channel& channel, std::initializer_list<Target> targets,
                      std::string_view endExpected) {
  RecordSource source = RecordSource::of(channel);
  ListReader{source, {}, 0, {}, endExpected}.read(targets);
}

void readListDirectedFromText(std::string_view record, std::initializer_list<Target> targets,
                              const Place& where) {
  RecordSource source = RecordSource::of(record, where);
  ListReader{source, {}, 0, {}, {}}.read(targets);
}

}  // namespace alocare::text
