#include "text/list_directed.h"

#include <charconv>
#include <string>

#include "text/record_io.h"
#include "text/record_source.h"

namespace alocare::text {

namespace {

constexpr const char* kExpectedInteger = "un numar intreg";
constexpr const char* kExpectedText = "un text";

const char* expected(const Target& target) {
  return target.integer != nullptr ? kExpectedInteger : kExpectedText;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool endsUndelimited(char c) { return isBlank(c) || c == ',' || c == '/'; }

// Parses an optionally signed run of decimal digits within 32 bits.
bool parseInteger(std::string_view chars, std::int32_t& value) {
  // One sign at most: from_chars reads a '-' itself, so a '+' is taken off first and must be
  // followed by a digit ("+-5" is no integer).
  if (!chars.empty() && chars[0] == '+') {
    chars.remove_prefix(1);
    if (chars.empty() || !isDigit(chars[0])) return false;
  }
  const auto [end, error] = std::from_chars(chars.data(), chars.data() + chars.size(), value);
  return error == std::errc() && end == chars.data() + chars.size();
}

// Reads the values of one list-directed read, record by record, from its source.
struct ListReader {
  RecordSource& source;
  std::string record;
  std::size_t at = 0;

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
  std::string quotedValue() {
    const char delimiter = record[at++];
    std::string value;
    while (true) {
      if (at == record.size()) {
        if (!source.next(record)) source.endOfInput("sfarsitul textului intre ghilimele");
        at = 0;
        continue;
      }
      const char c = record[at++];
      if (c != delimiter) {
        value.push_back(c);
      } else if (at < record.size() && record[at] == delimiter) {
        value.push_back(delimiter);
        ++at;
      } else {
        return value;
      }
    }
  }

  std::string undelimitedValue() {
    const std::size_t start = at;
    while (at < record.size() && !endsUndelimited(record[at])) ++at;
    return record.substr(start, at - start);
  }

  void store(const Target& target, const std::string& value, bool wasQuoted) {
    if (target.integer == nullptr) {
      storeText(target.text, value);
      return;
    }
    if (wasQuoted || !parseInteger(value, *target.integer)) {
      throwInputError(source.place(), kExpectedInteger,
                      quoted(wasQuoted ? "'" + value + "'" : value));
    }
  }

  void read(std::initializer_list<Target> targets) {
    if (targets.size() == 0) return;
    const Target* target = targets.begin();
    if (!source.next(record)) source.endOfInput(expected(*target));
    bool afterValue = false;  // a value was just read: a comma now only separates
    while (target != targets.end()) {
      if (!skipBlanks()) source.endOfInput(expected(*target));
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
      std::size_t digitsEnd = at;
      while (digitsEnd < record.size() && isDigit(record[digitsEnd])) ++digitsEnd;
      if (digitsEnd > at && digitsEnd < record.size() && record[digitsEnd] == '*') {
        const std::string_view digits(record.data() + at, digitsEnd - at);
        if (!parseInteger(digits, repeat) || repeat < 1) {
          throwInputError(source.place(), "un factor de repetare pozitiv", quoted(digits));
        }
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
  emitRecord(channel, (channel.hasPending ? channel.pending : std::string()) +
                          formatListDirected(items),
             false);
}

void readListDirected(Channel& channel, std::initializer_list<Target> targets) {
  RecordSource source = RecordSource::of(channel);
  ListReader{source, {}, 0}.read(targets);
}

void readListDirectedFromText(std::string_view record, std::initializer_list<Target> targets,
                              const Place& where) {
  RecordSource source = RecordSource::of(record, where);
  ListReader{source, {}, 0}.read(targets);
}

}  // namespace alocare::text
