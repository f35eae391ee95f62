// Fuzzes the group file reader: the input is written as the group file, read with
// roster::readGroupFile, and the outcome compared with what a plain model of the format says:
// the records (split at line feeds, one carriage return before the feed dropped), line 1 cut to
// 80 columns, its first digit run the group number, every later line that begins with a digit
// a student. The reader must stop (an input error at line 1) exactly when the model says so,
// and otherwise fill the roster and write the two console lines the model predicts.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "roster/group_file.h"
#include "run/run_state.h"
#include "text/channel.h"
#include "text/error_stop.h"
#include "text/fixed_text.h"

namespace {

using alocare::fuzz::check;

std::vector<std::string> recordsOf(std::string_view bytes) {
  std::vector<std::string> records;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t feed = bytes.find('\n', start);
    const std::size_t end = feed == std::string_view::npos ? bytes.size() : feed;
    std::string record(bytes.substr(start, end - start));
    if (!record.empty() && record.back() == '\r') record.pop_back();
    records.push_back(std::move(record));
    start = end + 1;
  }
  return records;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

std::string i4(std::int32_t value) {
  std::string digits = std::to_string(value);
  if (digits.size() > 4) return "****";
  return std::string(4 - digits.size(), ' ') + digits;
}

// What the model expects of line 1.
struct GroupLine {
  bool stops = false;
  std::string heading;  // the first 80 columns, trailing blanks dropped
  std::size_t digitsStart = 0;  // from 1
  std::int32_t number = 0;
};

GroupLine modelGroupLine(const std::string& record) {
  GroupLine line;
  line.heading = record.substr(0, 80);
  while (!line.heading.empty() && line.heading.back() == ' ') line.heading.pop_back();
  std::size_t at = 0;
  while (at < line.heading.size() && !isDigit(line.heading[at])) ++at;
  if (at == line.heading.size()) {
    line.stops = true;
    return line;
  }
  line.digitsStart = at + 1;
  std::int64_t number = 0;
  for (; at < line.heading.size() && isDigit(line.heading[at]); ++at) {
    number = number * 10 + (line.heading[at] - '0');
    if (number > std::numeric_limits<std::int32_t>::max()) {
      line.stops = true;
      return line;
    }
  }
  line.number = static_cast<std::int32_t>(number);
  return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string path = alocare::fuzz::writeScratchFile("grupa.txt", bytes);
  const std::vector<std::string> records = recordsOf(bytes);
  const GroupLine model = records.empty() ? GroupLine{true, {}, 0, 0} : modelGroupLine(records[0]);

  alocare::fuzz::Console console("");
  alocare::run::RunState run;
  bool stopped = false;
  {
    alocare::text::Channels io;
    io.console = std::move(console.channel);
    check(alocare::text::openExisting(io.file1, path), "the group file opens");
    try {
      alocare::roster::readGroupFile(run, io);
      check(!alocare::text::isOpen(io.file1), "the group file is closed after reading");
    } catch (const alocare::text::ErrorStop& stop) {
      stopped = true;
      alocare::fuzz::checkStopMessage(stop, "Eroare de intrare: fisierul '" + path + "', linia 1: ");
    }
    console.channel = std::move(io.console);
  }
  check(stopped == model.stops, "stops exactly on an empty file or a bad group line");
  const std::string shown = console.output();
  if (stopped) {
    check(shown.empty(), "nothing is shown before an error stop", shown);
    return 0;
  }

  check(run.hasGroupFile, "hasGroupFile");
  check(std::string(alocare::text::trimmed(run.groupHeading.view())) == model.heading, "heading");
  check(run.groupHeadingLength == static_cast<std::int32_t>(model.heading.size()),
        "heading length");
  check(run.groupDigitsStart == static_cast<std::int32_t>(model.digitsStart), "digits start");
  check(run.groupNumber == model.number, "group number");

  std::vector<const std::string*> students;
  for (std::size_t k = 1; k < records.size(); ++k) {
    if (!records[k].empty() && isDigit(records[k][0])) students.push_back(&records[k]);
  }
  check(run.studentCount == static_cast<std::int32_t>(students.size()), "student count");
  check(run.studentNames.size() == students.size(), "one name per student");
  for (std::size_t k = 0; k < students.size(); ++k) {
    const std::string columns = students[k]->substr(0, 80);
    const std::string_view name = alocare::text::trimmed(run.studentNames[k].view());
    // The name is a piece of the line's first 80 columns that begins with a letter; a line
    // with an ASCII letter there always has a name.
    check(columns.find(name) != std::string::npos, "the name comes from its line", name);
    if (!name.empty()) {
      check(isAsciiLetter(name[0]) || static_cast<unsigned char>(name[0]) >= 0x80,
            "a name begins with a letter", name);
    }
    bool hasAsciiLetter = false;
    for (const char c : alocare::text::trimmed(columns)) hasAsciiLetter |= isAsciiLetter(c);
    if (hasAsciiLetter) check(!name.empty(), "a line with a letter has a name", columns);
  }

  const std::string designation = model.heading.substr(model.digitsStart - 1);
  check(shown == " Grupa: " + designation + "\n Numar studenti:" + i4(run.studentCount) + "\n\n",
        "the two console lines", shown);
  return 0;
}
