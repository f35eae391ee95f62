// Fuzzes list-directed input, the way the run reads the console and a seed file.
//
// Input: byte 0 picks the targets of each read (a mix of integers and texts of the lengths the
// run uses), byte 1 the source, the rest is what is read:
//   source 0: the console, read three times with the picked targets;
//   source 1: a seed file on a file channel, read as a re-allocation does: three groups of a
//             label (a text of 80) and a pair of integers;
//   source 2: the first line alone, read from a text variable and from a console that holds
//             only that line: both must give the same values, or both must stop.
// Every rejection must be the program's own input error with a readable message. Every source
// is also read by a plain model of list-directed input, written from its rules alone: records
// split at line feeds (one carriage return before the feed dropped; in a file a carriage
// return alone ends a record too), values separated by
// blanks, tabs or one comma, null values, r*c and r*, '/', quoted texts with doubled
// delimiters, integers as a sign and digits within 32 bits, texts cut or padded to their
// length. The reader must stop exactly where the model stops (the same read), and otherwise
// leave every target as the model does.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/open_existing.h"
#include "fuzz_support.h"
#include "text/channel.h"
#include "text/error_stop.h"
#include "text/fixed_text.h"
#include "text/list_directed.h"

namespace {

using alocare::fuzz::check;
using alocare::text::FixedText;

// The targets of one read; unchanged values keep these marks, so a null value shows.
struct Targets {
  std::int32_t first = -7;
  std::int32_t second = -8;
  FixedText<80> label = alocare::text::makeText<80>("label");
  FixedText<10> group = alocare::text::makeText<10>("grupa");
  FixedText<1> answer = alocare::text::makeText<1>("x");

  friend bool operator==(const Targets&, const Targets&) = default;
};

constexpr int kShapes = 7;

// One list-directed read of the targets that `shape` picks.
template <class Read>
void readShape(int shape, Targets& t, Read read) {
  switch (shape % kShapes) {
    case 0: read({t.first}); break;                          // an answer
    case 1: read({t.first, t.second}); break;                // the range, a seed pair
    case 2: read({t.label}); break;                          // a seed label
    case 3: read({t.group}); break;                          // the manual group
    case 4: read({t.label, t.first, t.second}); break;       // a seed group in one read
    case 5: read({t.first, t.group, t.second, t.answer}); break;
    default: read({t.answer, t.answer, t.first}); break;
  }
}

// The model. A target slot: an integer, or a text of a declared length (kept at that length).
struct ModelSlot {
  bool isInteger = true;
  std::int32_t integer = 0;
  std::string text;
};

struct ModelTargets {
  ModelSlot first{true, -7, {}};
  ModelSlot second{true, -8, {}};
  ModelSlot label{false, 0, padded("label", 80)};
  ModelSlot group{false, 0, padded("grupa", 10)};
  ModelSlot answer{false, 0, padded("x", 1)};

  static std::string padded(std::string_view value, std::size_t length) {
    std::string text(value.substr(0, length));
    text.resize(length, ' ');
    return text;
  }
};

// The slots of `shape`, as readShape picks the targets.
std::vector<ModelSlot*> modelShape(int shape, ModelTargets& t) {
  switch (shape % kShapes) {
    case 0: return {&t.first};
    case 1: return {&t.first, &t.second};
    case 2: return {&t.label};
    case 3: return {&t.group};
    case 4: return {&t.label, &t.first, &t.second};
    case 5: return {&t.first, &t.group, &t.second, &t.answer};
    default: return {&t.answer, &t.answer, &t.first};
  }
}

// A UTF-8 byte-order mark before the console's first line (an answers file saved by Notepad)
// is no part of the first answer.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The records of the console: ended by a line feed or by the end of the bytes, each without one
// carriage return at its end, the byte-order mark before the first dropped.
std::vector<std::string> modelRecords(std::string_view bytes) {
  std::vector<std::string> records;
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  while (!bytes.empty()) {
    const std::size_t feed = bytes.find('\n');
    std::string record(bytes.substr(0, feed));
    if (!record.empty() && record.back() == '\r') record.pop_back();
    records.push_back(std::move(record));
    bytes.remove_prefix(feed == std::string_view::npos ? bytes.size() : feed + 1);
  }
  return records;
}

// The records of a file: ended by CR LF, by a line feed, by a carriage return alone or by the
// end of the bytes.
std::vector<std::string> modelFileRecords(std::string_view bytes) {
  std::vector<std::string> records;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find_first_of("\r\n");
    records.emplace_back(bytes.substr(0, end));
    if (end == std::string_view::npos) break;
    const bool crLf = bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n';
    bytes.remove_prefix(end + (crLf ? 2 : 1));
  }
  return records;
}

// An optional sign and at least one decimal digit, within 32 bits.
std::optional<std::int32_t> modelInteger(std::string_view chars) {
  bool negative = false;
  if (!chars.empty() && (chars[0] == '+' || chars[0] == '-')) {
    negative = chars[0] == '-';
    chars.remove_prefix(1);
  }
  if (chars.empty()) return std::nullopt;
  std::int64_t magnitude = 0;
  for (const char c : chars) {
    if (c < '0' || c > '9') return std::nullopt;
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > std::int64_t{1} << 31) return std::nullopt;
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value > INT32_MAX || value < INT32_MIN) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

// List-directed reads over `records`, each read starting on the record after the one where the
// previous read ended. read() returns false where the reader must stop with an input error.
class ModelReader {
 public:
  explicit ModelReader(std::vector<std::string> records) : records_(std::move(records)) {}

  bool read(const std::vector<ModelSlot*>& slots) {
    if (!nextRecord()) return false;
    std::size_t filled = 0;
    bool separatorDue = false;  // a value was just read: the next comma only separates it
    while (filled < slots.size()) {
      // Blanks, tabs and line ends separate; empty records are passed over.
      while (at_ < line().size() && (line()[at_] == ' ' || line()[at_] == '\t')) ++at_;
      if (at_ == line().size()) {
        if (!nextRecord()) return false;
        continue;
      }
      const char c = line()[at_];
      if (c == ',') {
        ++at_;
        if (!separatorDue) ++filled;  // a null value
        separatorDue = false;
        continue;
      }
      if (c == '/') return true;
      std::int64_t copies = 1;
      std::size_t digits = at_;
      while (digits < line().size() && line()[digits] >= '0' && line()[digits] <= '9') ++digits;
      if (digits > at_ && digits < line().size() && line()[digits] == '*') {
        const std::optional<std::int32_t> factor = modelInteger(line().substr(at_, digits - at_));
        if (!factor || *factor < 1) return false;
        copies = *factor;
        at_ = digits + 1;
      }
      std::optional<std::string> value;  // none: null values
      bool quoted = false;
      if (at_ < line().size() && !isSeparatorStart(line()[at_])) {
        quoted = line()[at_] == '\'' || line()[at_] == '"';
        value = quoted ? quotedValue() : undelimitedValue();
        if (quoted && !value) return false;  // the input ended inside the quotes
      }
      for (; copies > 0 && filled < slots.size(); --copies, ++filled) {
        if (value && !store(*slots[filled], *value, quoted)) return false;
      }
      separatorDue = true;
    }
    return true;  // the rest of the record is not read
  }

 private:
  static bool isSeparatorStart(char c) { return c == ' ' || c == '\t' || c == ',' || c == '/'; }

  const std::string& line() const { return records_[current_]; }

  bool nextRecord() {
    if (next_ == records_.size()) return false;
    current_ = next_++;
    at_ = 0;
    return true;
  }

  std::string undelimitedValue() {
    const std::size_t start = at_;
    while (at_ < line().size() && !isSeparatorStart(line()[at_])) ++at_;
    return line().substr(start, at_ - start);
  }

  // From the opening delimiter to the closing one, over line ends (which add nothing); a
  // doubled delimiter stands for one.
  std::optional<std::string> quotedValue() {
    const char delimiter = line()[at_++];
    std::string value;
    while (true) {
      if (at_ == line().size()) {
        if (!nextRecord()) return std::nullopt;
        continue;
      }
      if (line()[at_] != delimiter) {
        value.push_back(line()[at_++]);
      } else if (at_ + 1 < line().size() && line()[at_ + 1] == delimiter) {
        value.push_back(delimiter);
        at_ += 2;
      } else {
        ++at_;
        return value;
      }
    }
  }

  static bool store(ModelSlot& slot, const std::string& value, bool quoted) {
    if (!slot.isInteger) {
      slot.text = ModelTargets::padded(value, slot.text.size());
      return true;
    }
    const std::optional<std::int32_t> integer = quoted ? std::nullopt : modelInteger(value);
    if (!integer) return false;
    slot.integer = *integer;
    return true;
  }

  std::vector<std::string> records_;
  std::size_t next_ = 0;
  std::size_t current_ = 0;
  std::size_t at_ = 0;
};

// The reader's targets hold what the model's slots hold.
void checkAgainstModel(const Targets& read, const ModelTargets& model, std::string_view input) {
  check(read.first == model.first.integer, "first integer as the model reads it", input);
  check(read.second == model.second.integer, "second integer as the model reads it", input);
  check(read.label.view() == model.label.text, "label as the model reads it", input);
  check(read.group.view() == model.group.text, "group as the model reads it", input);
  check(read.answer.view() == model.answer.text, "answer as the model reads it", input);
}

void checkInputError(const alocare::text::ErrorStop& stop) {
  alocare::fuzz::checkStopMessage(stop, "Eroare de intrare: ");
}

void fromConsole(int shape, std::string_view typed) {
  alocare::fuzz::Console console(typed);
  Targets targets;
  int read = 0;
  try {
    for (; read < 3; ++read) {
      readShape(shape, targets, [&](std::initializer_list<alocare::text::Target> list) {
        alocare::text::readListDirected(console.channel, list);
      });
    }
  } catch (const alocare::text::ErrorStop& stop) {
    checkInputError(stop);
    check(std::string_view(stop.what()).find("consola") != std::string_view::npos,
          "a console error names the console", stop.what());
  }

  ModelReader model(modelRecords(typed));
  ModelTargets expected;
  int modelRead = 0;
  while (modelRead < 3 && model.read(modelShape(shape, expected))) ++modelRead;
  check(read == modelRead, "the console stops at the read where the model stops", typed);
  if (read == 3) checkAgainstModel(targets, expected, typed);
}

void fromSeedFile(std::string_view bytes) {
  const std::string path = alocare::fuzz::writeScratchFile("seed.dat", bytes);
  alocare::text::Channel file;
  check(alocare::shell::openExisting(file, path), "the seed file opens");
  Targets targets;
  int read = 0;
  try {
    for (; read < 6; ++read) {
      if (read % 2 == 0) {
        alocare::text::readListDirected(file, {targets.label});
      } else {
        alocare::text::readListDirected(file, {targets.first, targets.second});
      }
    }
  } catch (const alocare::text::ErrorStop& stop) {
    checkInputError(stop);
    check(std::string_view(stop.what()).find(path) != std::string_view::npos,
          "a seed file error names the file", stop.what());
  }

  ModelReader model(modelFileRecords(bytes));
  ModelTargets expected;
  int modelRead = 0;
  while (modelRead < 6) {
    const std::vector<ModelSlot*> slots =
        modelRead % 2 == 0 ? std::vector<ModelSlot*>{&expected.label}
                           : std::vector<ModelSlot*>{&expected.first, &expected.second};
    if (!model.read(slots)) break;
    ++modelRead;
  }
  check(read == modelRead, "the seed file stops at the read where the model stops", bytes);
  if (read == 6) checkAgainstModel(targets, expected, bytes);
}

void textAgainstConsole(int shape, std::string_view bytes) {
  // The console holds the first line with its line feed, and drops one carriage return before
  // the feed as it reads; the text is the record the console reads.
  const std::string typed = std::string(bytes.substr(0, bytes.find('\n'))) + "\n";
  std::string_view line(typed.data(), typed.size() - 1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  // The console's first line drops a byte-order mark.
  if (line.starts_with(kByteOrderMark)) line.remove_prefix(kByteOrderMark.size());
  Targets fromText;
  bool textStopped = false;
  try {
    readShape(shape, fromText, [&](std::initializer_list<alocare::text::Target> list) {
      alocare::text::readListDirectedFromText(line, list, {"textul intern", 1});
    });
  } catch (const alocare::text::ErrorStop& stop) {
    checkInputError(stop);
    textStopped = true;
  }

  alocare::fuzz::Console console(typed);
  Targets fromConsole;
  bool consoleStopped = false;
  try {
    readShape(shape, fromConsole, [&](std::initializer_list<alocare::text::Target> list) {
      alocare::text::readListDirected(console.channel, list);
    });
  } catch (const alocare::text::ErrorStop& stop) {
    checkInputError(stop);
    consoleStopped = true;
  }
  check(textStopped == consoleStopped, "a text and a console of one line stop alike",
        std::string(line));
  if (!textStopped) {
    check(fromText == fromConsole, "a text and a console of one line read alike", std::string(line));
  }

  ModelReader model({std::string(line)});
  ModelTargets expected;
  const bool modelStopped = !model.read(modelShape(shape, expected));
  check(textStopped == modelStopped, "a text stops exactly where the model stops", line);
  if (!textStopped) checkAgainstModel(fromText, expected, line);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const int shape = data[0];
  const std::string_view rest(reinterpret_cast<const char*>(data) + 2, size - 2);
  switch (data[1] % 3) {
    case 0: fromConsole(shape, rest); break;
    case 1: fromSeedFile(rest); break;
    default: textAgainstConsole(shape, rest); break;
  }
  return 0;
}
