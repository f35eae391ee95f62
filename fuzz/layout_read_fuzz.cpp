// Fuzzes reading with layouts: text::read on a file channel and text::readFromText, with the
// layouts the run reads with (I1 for the counter of a result file name, I4 for the group
// number of a manual entry, A1 for the allocation-mode answer) and a few of several fields and
// records. Byte 0 picks the layout; the rest is the file (or, for the text variable, its first
// line). An Iw field is checked against a plain model: blanks anywhere are ignored, all blanks
// give 0, then an optional sign and decimal digits within 32 bits; anything else must stop the
// run with an input error. An A or Aw field takes its columns as they stand, blank-padded.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "shell/open_existing.h"
#include "fuzz_support.h"
#include "text/channel.h"
#include "text/error_stop.h"
#include "text/fixed_text.h"
#include "text/layout.h"
#include "text/record_io.h"

namespace {

using alocare::fuzz::check;
using alocare::text::FixedText;
using alocare::text::layout;

// The columns [from, from + width) of `record`, blank-padded past its end.
std::string columnsOf(std::string_view record, std::size_t from, std::size_t width) {
  std::string chars = from < record.size() ? std::string(record.substr(from, width)) : "";
  chars.resize(width, ' ');
  return chars;
}

// The model of an Iw field: its value, or nothing when it must stop the run.
std::optional<std::int32_t> modelInteger(const std::string& field) {
  std::string packed;
  for (const char c : field) {
    if (c != ' ') packed.push_back(c);
  }
  if (packed.empty()) return 0;
  std::size_t at = 0;
  bool negative = false;
  if (packed[0] == '+' || packed[0] == '-') {
    negative = packed[0] == '-';
    at = 1;
  }
  if (at == packed.size()) return std::nullopt;
  std::int64_t magnitude = 0;
  for (; at < packed.size(); ++at) {
    if (packed[at] < '0' || packed[at] > '9') return std::nullopt;
    magnitude = magnitude * 10 + (packed[at] - '0');
    if (magnitude > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) {
      return std::nullopt;
    }
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

// The first record of `bytes` as a file channel reads it: up to its first line feed or
// carriage return (CR LF, LF or a CR alone end a line of a file).
std::string firstRecord(std::string_view bytes) {
  return std::string(bytes.substr(0, bytes.find_first_of("\r\n")));
}

// Reads `record` with an Iw layout from a text variable and from a file holding `bytes`, and
// compares both with the model of the field.
template <std::size_t Width>
void checkIntegerField(const alocare::text::Layout& fieldLayout, std::string_view bytes,
                       const std::string& path) {
  const std::string record = firstRecord(bytes);
  const std::optional<std::int32_t> expected = modelInteger(columnsOf(record, 0, Width));

  std::int32_t value = -1;
  bool stopped = false;
  try {
    alocare::text::readFromText(record, fieldLayout, {value}, {"textul intern", 1});
  } catch (const alocare::text::ErrorStop& stop) {
    alocare::fuzz::checkStopMessage(stop, "Eroare de intrare: textul intern, linia 1: ");
    stopped = true;
  }
  check(stopped == !expected.has_value(), "an I field from a text stops on bad text", record);
  if (expected) check(value == *expected, "an I field from a text reads its value", record);

  alocare::text::Channel file;
  check(alocare::shell::openExisting(file, path), "the file opens");
  value = -1;
  stopped = false;
  try {
    alocare::text::read(file, fieldLayout, {value});
  } catch (const alocare::text::ErrorStop& stop) {
    alocare::fuzz::checkStopMessage(stop, "Eroare de intrare: fisierul '" + path + "', linia 1: ");
    stopped = true;
  }
  // An empty file has no record to read at all.
  const bool endOfInput = bytes.empty();
  check(stopped == (endOfInput || !expected.has_value()), "an I field from a file stops alike",
        record);
  if (!stopped) check(value == *expected, "an I field from a file reads its value", record);
}

template <std::int32_t Length>
void checkTextField(const alocare::text::Layout& fieldLayout, std::size_t width,
                    std::string_view bytes) {
  const std::string record = firstRecord(bytes);
  FixedText<Length> text;
  alocare::text::readFromText(record, fieldLayout, {text}, {"textul intern", 1});
  std::string expected = columnsOf(record, 0, width);
  // A field wider than its text keeps its rightmost part.
  if (expected.size() > static_cast<std::size_t>(Length)) {
    expected = expected.substr(expected.size() - Length);
  }
  expected.resize(Length, ' ');
  check(text.view() == expected, "an A field takes its columns", record);
}

// Reads several fields and records from the file and from a text; only the absence of any
// failure but the input error is checked.
void readMixed(int which, std::string_view bytes, const std::string& path) {
  std::int32_t a = 0;
  std::int32_t b = 0;
  FixedText<80> line;
  FixedText<10> group;
  FixedText<1> answer;
  auto each = [&](auto read) {
    switch (which % 6) {
      case 0: read(layout("(A, I4)"), {line, a}); break;
      case 1: read(layout("(I5, /, I5)"), {a, b}); break;
      case 2: read(layout("(A10, T3, I2, TR4, A1)"), {group, a, answer}); break;
      case 3: read(layout("(/, A80, :, I3)"), {line}); break;
      case 4: read(layout("(2I3, /, A1)"), {a, b, answer}); break;
      default: read(layout("(I4, T1, A10, /, /, I1)"), {a, group, b}); break;
    }
  };
  alocare::text::Channel file;
  check(alocare::shell::openExisting(file, path), "the file opens");
  try {
    each([&](const alocare::text::Layout& l, std::initializer_list<alocare::text::Target> t) {
      alocare::text::read(file, l, t);
    });
  } catch (const alocare::text::ErrorStop& stop) {
    alocare::fuzz::checkStopMessage(stop, "Eroare de intrare: fisierul '" + path + "', linia ");
  }
  try {
    each([&](const alocare::text::Layout& l, std::initializer_list<alocare::text::Target> t) {
      alocare::text::readFromText(firstRecord(bytes), l, t, {"textul intern", 1});
    });
  } catch (const alocare::text::ErrorStop& stop) {
    alocare::fuzz::checkStopMessage(stop, "Eroare de intrare: textul intern, linia 1: ");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const int which = data[0];
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string path = alocare::fuzz::writeScratchFile("record.txt", bytes);
  switch (which % 8) {
    case 0: checkIntegerField<1>(layout("(I1)"), bytes, path); break;
    case 1: checkIntegerField<4>(layout("(I4)"), bytes, path); break;
    case 2: checkIntegerField<12>(layout("(I12)"), bytes, path); break;
    case 3: checkTextField<1>(layout("(A1)"), 1, bytes); break;
    case 4: checkTextField<80>(layout("(A80)"), 80, bytes); break;
    case 5: checkTextField<80>(layout("(A)"), 80, bytes); break;
    case 6: checkTextField<10>(layout("(A37)"), 37, bytes); break;
    default: readMixed(which / 8, bytes, path); break;
  }
  return 0;
}
