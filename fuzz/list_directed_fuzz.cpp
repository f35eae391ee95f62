// Fuzzes list-directed input, the way the run reads the console and a seed file.
//
// Input: byte 0 picks the targets of each read (a mix of integers and texts of the lengths the
// run uses), byte 1 the source, the rest is what is read:
//   source 0: the console, read three times with the picked targets;
//   source 1: a seed file on a file channel, read as a re-allocation does: three groups of a
//             label (a text of 80) and a pair of integers;
//   source 2: the first line alone, read from a text variable and from a console that holds
//             only that line: both must give the same values, or both must stop.
// Every rejection must be the program's own input error with a readable message.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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

void checkInputError(const alocare::text::ErrorStop& stop) {
  alocare::fuzz::checkStopMessage(stop, "Eroare de intrare: ");
}

void fromConsole(int shape, std::string_view typed) {
  alocare::fuzz::Console console(typed);
  Targets targets;
  try {
    for (int read = 0; read < 3; ++read) {
      readShape(shape, targets, [&](std::initializer_list<alocare::text::Target> list) {
        alocare::text::readListDirected(console.channel, list);
      });
    }
  } catch (const alocare::text::ErrorStop& stop) {
    checkInputError(stop);
    check(std::string_view(stop.what()).find("consola") != std::string_view::npos,
          "a console error names the console", stop.what());
  }
}

void fromSeedFile(std::string_view bytes) {
  const std::string path = alocare::fuzz::writeScratchFile("seed.dat", bytes);
  alocare::text::Channel file;
  check(alocare::text::openExisting(file, path), "the seed file opens");
  std::array<std::int32_t, 2> pair{};
  FixedText<80> label;
  try {
    for (int pass = 0; pass < 3; ++pass) {
      alocare::text::readListDirected(file, {label});
      alocare::text::readListDirected(file, {pair[0], pair[1]});
    }
  } catch (const alocare::text::ErrorStop& stop) {
    checkInputError(stop);
    check(std::string_view(stop.what()).find(path) != std::string_view::npos,
          "a seed file error names the file", stop.what());
  }
}

void textAgainstConsole(int shape, std::string_view bytes) {
  // The console holds the first line with its line feed, and drops one carriage return before
  // the feed as it reads; the text is the record the console reads.
  const std::string typed = std::string(bytes.substr(0, bytes.find('\n'))) + "\n";
  std::string_view line(typed.data(), typed.size() - 1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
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
