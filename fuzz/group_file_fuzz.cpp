// Fuzzes the group file reader: the input is written as the group file, read with
// roster::readGroupFile, and the outcome compared with what a plain model of the format says:
// a UTF-8 byte-order mark dropped, a UTF-16 one (either order) making the file the UTF-8 text
// it holds, the records (split at CR LF, at a line feed and at a carriage return alone),
// line 1 refused when it holds a NUL byte and otherwise cut to 80 columns (characters of a
// well-formed UTF-8 line, bytes of any other), its first digit run the group number, every
// later line that begins with a digit a student whose name has 37 columns (counted in the
// name's own text). The reader
// must stop (an input error at line 1, or at the line of a malformed UTF-16 character)
// exactly when the model says so, and otherwise fill the roster and write the two console
// lines the model predicts, every student's name exactly the model's: from the line's first
// letter (an ASCII letter, or a Latin letter with a diacritic: U+00C0 to U+024F but for × and ÷
// in a UTF-8 line, the letter bytes of code page 1250 in any other) to its last non-blank
// column, cut to 37 columns and padded with blanks. The model has its own UTF-8 check and its
// own trimming; it uses nothing of the reader's.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "shell/open_existing.h"
#include "fuzz_support.h"
#include "roster/group_file.h"
#include "run/run_state.h"
#include "text/channel.h"
#include "text/error_stop.h"

namespace {

using alocare::fuzz::check;

std::vector<std::string> recordsOf(std::string_view bytes) {
  std::vector<std::string> records;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t lineEnd = bytes.find_first_of("\r\n", start);
    const std::size_t end = lineEnd == std::string_view::npos ? bytes.size() : lineEnd;
    records.emplace_back(bytes.substr(start, end - start));
    start = end + 1;
    if (end < bytes.size() && bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n') {
      ++start;
    }
  }
  return records;
}

void putUtf8(std::string& out, std::uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The file's records as the model reads them; `malformedLine` is the line (from 1) where a
// UTF-16 file holds half a surrogate pair or ends in half a code unit, 0 when none.
struct Decoded {
  std::vector<std::string> records;
  std::size_t malformedLine = 0;
};

Decoded decode(std::string_view bytes) {
  Decoded decoded;
  const bool littleEndian = bytes.substr(0, 2) == "\xFF\xFE";
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
    decoded.records = recordsOf(bytes.substr(3));
    return decoded;
  }
  if (!littleEndian && bytes.substr(0, 2) != "\xFE\xFF") {
    decoded.records = recordsOf(bytes);
    return decoded;
  }
  // UTF-16: code units to UTF-8, then the same records.
  std::string text;
  std::size_t line = 1;
  std::uint32_t previous = 0;
  for (std::size_t at = 2; at < bytes.size(); at += 2) {
    if (at + 1 == bytes.size()) {
      decoded.malformedLine = line;
      break;
    }
    const auto b0 = static_cast<unsigned char>(bytes[at]);
    const auto b1 = static_cast<unsigned char>(bytes[at + 1]);
    const std::uint32_t unit = littleEndian ? (b0 | (b1 << 8)) : ((b0 << 8) | b1);
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
      decoded.malformedLine = line;
      break;
    }
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      if (at + 3 >= bytes.size()) {
        decoded.malformedLine = line;
        break;
      }
      const auto c0 = static_cast<unsigned char>(bytes[at + 2]);
      const auto c1 = static_cast<unsigned char>(bytes[at + 3]);
      const std::uint32_t low = littleEndian ? (c0 | (c1 << 8)) : ((c0 << 8) | c1);
      if (low < 0xDC00 || low > 0xDFFF) {
        decoded.malformedLine = line;
        break;
      }
      putUtf8(text, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
      previous = unit;
      at += 2;
      continue;
    }
    if (unit == '\r' || (unit == '\n' && previous != '\r')) ++line;
    previous = unit;
    putUtf8(text, unit);
  }
  decoded.records = recordsOf(text);
  return decoded;
}

// True when `bytes` is well-formed UTF-8: every character in its shortest form, no surrogate
// (U+D800 to U+DFFF), nothing above U+10FFFF.
bool wellFormedUtf8(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    std::size_t length = 0;
    std::uint32_t c = 0;
    if (lead < 0x80) {
      ++at;
      continue;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      c = lead & 0x07;
    } else {
      return false;
    }
    if (at + length > bytes.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(bytes[at + k]);
      if ((next & 0xC0) != 0x80) return false;
      c = (c << 6) | (next & 0x3F);
    }
    const std::uint32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    at += length;
  }
  return true;
}

// `text` without its trailing blanks (only the blank, code 32, counts).
std::string withoutTrailingBlanks(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The first 80 columns of a record: characters of a well-formed UTF-8 record, else bytes.
std::string first80Columns(const std::string& record) {
  if (!wellFormedUtf8(record)) return record.substr(0, 80);
  std::size_t columns = 0;
  for (std::size_t at = 0; at < record.size(); ++at) {
    const bool starts = (static_cast<unsigned char>(record[at]) & 0xC0) != 0x80;
    if (starts && ++columns > 80) return record.substr(0, at);
  }
  return record;
}

std::size_t columnsOf(std::string_view text, bool utf8) {
  if (!utf8) return text.size();
  std::size_t columns = 0;
  for (const char c : text) columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return columns;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The bytes of code page 1250 that stand for a Latin letter with a diacritic (Š Ś Ť Ž Ź š ś ť ž ź
// Ł Ą Ş Ż ł ą ş Ľ ľ ż and À to þ but for × and ÷); ˇ ˘ ˛ ˝ ˙ µ and the signs are no letters.
bool isCp1250LetterByte(char c) {
  const auto b = static_cast<unsigned char>(c);
  switch (b) {
    case 0x8A: case 0x8C: case 0x8D: case 0x8E: case 0x8F:
    case 0x9A: case 0x9C: case 0x9D: case 0x9E: case 0x9F:
    case 0xA3: case 0xA5: case 0xAA: case 0xAF:
    case 0xB3: case 0xB9: case 0xBA: case 0xBC: case 0xBE: case 0xBF:
      return true;
    default:
      return b >= 0xC0 && b <= 0xFE && b != 0xD7 && b != 0xF7;
  }
}

// The code point of the UTF-8 character at `at` of a well-formed text, and its length.
std::uint32_t codePointAt(std::string_view text, std::size_t at, std::size_t& length) {
  const auto lead = static_cast<unsigned char>(text[at]);
  length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  std::uint32_t c = length == 1 ? lead : lead & (0xFF >> (length + 1));
  for (std::size_t k = 1; k < length; ++k) c = (c << 6) | (text[at + k] & 0x3F);
  return c;
}

// The name of a student line as stored: from its first letter to its last non-blank column
// within the first 80, cut to 37 columns, padded with blanks to 37 columns.
std::string modelName(const std::string& line) {
  const bool utf8 = wellFormedUtf8(line);
  const std::string columns = withoutTrailingBlanks(first80Columns(line));
  std::size_t start = columns.size();
  for (std::size_t at = 0, length = 1; at < columns.size(); at += length) {
    length = 1;
    bool letter = isAsciiLetter(columns[at]);
    if (utf8) {
      const std::uint32_t c = codePointAt(columns, at, length);
      letter = letter || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
    } else {
      letter = letter || isCp1250LetterByte(columns[at]);
    }
    if (letter) {
      start = at;
      break;
    }
  }
  std::string name;
  std::size_t taken = 0;
  for (std::size_t at = start, length = 1; at < columns.size() && taken < 37; at += length) {
    length = 1;
    if (utf8) codePointAt(columns, at, length);
    name.append(columns, at, length);
    ++taken;
  }
  // Cut to its 37 columns by its line's encoding, the name is then laid out by its own: padded
  // to 37 columns counted as UTF-8 when the kept bytes are well-formed UTF-8.
  name = withoutTrailingBlanks(name);
  return name + std::string(37 - columnsOf(name, wellFormedUtf8(name)), ' ');
}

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
  if (record.find('\0') != std::string::npos) {
    line.stops = true;
    return line;
  }
  line.heading = first80Columns(record);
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
  const Decoded decoded = decode(bytes);
  const std::vector<std::string>& records = decoded.records;
  GroupLine model = records.empty() ? GroupLine{true, {}, 0, 0} : modelGroupLine(records[0]);
  // Line 1 is judged before the rest is read; a malformed character of line 1 stops as well.
  const bool stopsOnLine1 = model.stops || decoded.malformedLine == 1;
  if (decoded.malformedLine != 0) model.stops = true;

  alocare::fuzz::Console console("");
  alocare::run::RunState run;
  bool stopped = false;
  {
    alocare::text::Channels io;
    io.console = std::move(console.channel);
    check(alocare::shell::openExisting(io.file1, path), "the group file opens");
    try {
      alocare::roster::readGroupFile(run, io);
      check(!alocare::text::isOpen(io.file1), "the group file is closed after reading");
    } catch (const alocare::text::ErrorStop& stop) {
      stopped = true;
      const std::size_t line = stopsOnLine1 ? 1 : decoded.malformedLine;
      alocare::fuzz::checkStopMessage(
          stop, "Eroare de intrare: fisierul '" + path + "', linia " + std::to_string(line) + ": ");
    }
    console.channel = std::move(io.console);
  }
  check(stopped == model.stops,
        "stops exactly on an empty file, a bad group line or malformed UTF-16");
  const std::string shown = console.output();
  if (stopped) {
    check(shown.empty(), "nothing is shown before an error stop", shown);
    return 0;
  }

  check(run.hasGroupFile, "hasGroupFile");
  check(withoutTrailingBlanks(std::string(run.groupHeading.view())) == model.heading, "heading");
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
    const std::string_view stored = run.studentNames[k].view();
    // A name is padded to its 37 columns as counted in its own text: letters when what is
    // kept of it is well-formed UTF-8 (on a line that is not, too), bytes otherwise.
    check(columnsOf(stored, wellFormedUtf8(withoutTrailingBlanks(std::string(stored)))) == 37,
          "a name has 37 columns", stored);
    check(std::string(stored) == modelName(*students[k]), "the name is the model's", stored);
  }

  const std::string designation = model.heading.substr(model.digitsStart - 1);
  check(shown == " Grupa: " + designation + "\n Numar studenti:" + i4(run.studentCount) + "\n\n",
        "the two console lines", shown);
  return 0;
}
