#include "text/channel.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "shell/open_existing.h"
#include "support/temp_folder.h"

namespace alocare::text {
namespace {

using testing::TempFolder;

TEST(Channel, ReadsRecordsEndedByCrLfOrLf) {
  TempFolder folder;
  folder.write("g.txt", "one\r\ntwo\nthree");
  Channel channel;
  ASSERT_TRUE(shell::openExisting(channel, folder.file("g.txt")));
  std::string record;
  std::string seen;
  while (readRecord(channel, record)) seen += "[" + record + "]";
  EXPECT_EQ(seen, "[one][two][three]");
  EXPECT_EQ(channel.recordsRead(), 3);
  rewind(channel);
  ASSERT_TRUE(readRecord(channel, record));
  EXPECT_EQ(record, "one");
  EXPECT_EQ(channel.recordsRead(), 1);
}

// Lines of every length around the console reader's chunk (127 bytes) and the file reader's
// block (16384 bytes), so that lines end and cross the block's end at many offsets; NUL bytes
// anywhere in a line (a binary file chosen by mistake); a last line with and without its line
// end. Both readers must hand out the same records: a file channel, and a console reading the
// same bytes.
TEST(Channel, ReadsEveryByteOfLinesOfAnyLength) {
  std::vector<std::string> lines;
  for (std::size_t length : {0u, 1u, 125u, 126u, 127u, 128u, 129u, 253u, 254u, 255u, 1000u,
                             16382u, 16383u, 16384u, 16385u, 40000u}) {
    std::string line;
    for (std::size_t k = 0; k < length; ++k) line.push_back(static_cast<char>('a' + k % 26));
    lines.push_back(line);
    if (length > 0) {
      line.front() = '\0';
      line.back() = '\0';
      lines.push_back(line);
    }
  }
  lines.push_back(std::string("\0\0", 2));
  for (const bool lastEnded : {true, false}) {
    for (std::size_t last = 0; last < lines.size(); ++last) {
      std::string bytes;
      for (std::size_t k = 0; k <= last; ++k) {
        bytes += lines[k];
        if (k < last || lastEnded) bytes += k % 2 == 0 ? "\r\n" : "\n";
      }
      TempFolder folder;
      folder.write("g.txt", bytes);
      Channel file;
      ASSERT_TRUE(shell::openExisting(file, folder.file("g.txt")));
      std::FILE* const typed = std::fopen(folder.file("g.txt").c_str(), "rb");
      ASSERT_NE(typed, nullptr);
      Channel console = makeConsole(typed, nullptr, /*echoInput=*/false);
      for (Channel* channel : {&file, &console}) {
        std::string record;
        for (std::size_t k = 0; k <= last; ++k) {
          // An empty last line without a line end is no line at all.
          if (k == last && !lastEnded && lines[k].empty()) break;
          const std::string where = channel->name() + " " + std::to_string(last) + ", line ";
          ASSERT_TRUE(readRecord(*channel, record)) << where << k;
          EXPECT_EQ(record, lines[k]) << where << k;
        }
        EXPECT_FALSE(readRecord(*channel, record)) << channel->name() << " " << last;
      }
      std::fclose(typed);
    }
  }
}

// A lone CR ends a line of a file as CR LF and LF do, also where the CR is the last byte of the
// block read ahead and its LF the first of the next; the console is read one line at a time up
// to its LF, so a CR inside a typed line stays in it.
TEST(Channel, ALoneCarriageReturnEndsALineOfAFile) {
  const std::string block(16383, 'x');  // with one more byte, the block read ahead is full
  const struct {
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"one\rtwo\rthree", {"one", "two", "three"}},
      {"one\rtwo\r", {"one", "two"}},
      {"one\r\rthree\r\n\r\n", {"one", "", "three", ""}},
      {"one\n\rtwo\r\n", {"one", "", "two"}},
      {"\r", {""}},
      {"\r\n", {""}},
      {block + "\r\nnext", {block, "next"}},
      {block + "\r\rnext", {block, "", "next"}},
      {block + "\r", {block}},
      {"a" + block + "\r\nnext\r", {"a" + block, "next"}},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    folder.write("g.txt", c.bytes);
    Channel channel;
    ASSERT_TRUE(shell::openExisting(channel, folder.file("g.txt")));
    std::vector<std::string> lines;
    std::string record;
    while (readRecord(channel, record)) lines.push_back(record);
    EXPECT_EQ(lines, c.lines) << c.bytes.substr(0, 20);
    // Read again from the start, a CR just before the rewind forgotten.
    rewind(channel);
    lines.clear();
    while (readRecord(channel, record)) lines.push_back(record);
    EXPECT_EQ(lines, c.lines) << c.bytes.substr(0, 20);
  }

  TempFolder folder;
  folder.write("typed.txt", "a\rb\r\nc\n");
  std::FILE* const typed = std::fopen(folder.file("typed.txt").c_str(), "rb");
  ASSERT_NE(typed, nullptr);
  Channel console = makeConsole(typed, nullptr, /*echoInput=*/false);
  std::string record;
  ASSERT_TRUE(readRecord(console, record));
  EXPECT_EQ(record, "a\rb");
  ASSERT_TRUE(readRecord(console, record));
  EXPECT_EQ(record, "c");
  console = Channel{};
  std::fclose(typed);
}

// A line keeps at most kLongestRecordBytes: a file's longer line is cut and marked, the rest of
// it skipped, and the next line read whole; a console line that long is an input error at
// once, read no further (an endless input would never end it).
TEST(Channel, ALineKeepsAtMostTheLongestRecord) {
  const std::string longest(kLongestRecordBytes, 'a');
  const std::string longer = longest + "bbb";
  TempFolder folder;
  folder.write("g.txt", longest + "\r\n" + longer + "\r\nnext\r\n" + longer);
  Channel file;
  ASSERT_TRUE(shell::openExisting(file, folder.file("g.txt")));
  std::string record;
  ASSERT_TRUE(readRecord(file, record));
  EXPECT_EQ(record, longest);
  EXPECT_FALSE(file.recordCut());
  ASSERT_TRUE(readRecord(file, record));
  EXPECT_EQ(record, longest);
  EXPECT_TRUE(file.recordCut());
  ASSERT_TRUE(readRecord(file, record));
  EXPECT_EQ(record, "next");
  EXPECT_FALSE(file.recordCut());
  ASSERT_TRUE(readRecord(file, record));
  EXPECT_TRUE(file.recordCut());
  EXPECT_FALSE(readRecord(file, record));

  folder.write("console.in", "1\n" + longer + "\n2\n");
  std::FILE* const typed = std::fopen(folder.file("console.in").c_str(), "rb");
  ASSERT_NE(typed, nullptr);
  Channel console = makeConsole(typed, nullptr, /*echoInput=*/false);
  ASSERT_TRUE(readRecord(console, record));
  try {
    readRecord(console, record);
    ADD_FAILURE() << "no error stop";
  } catch (const ErrorStop& stop) {
    EXPECT_STREQ(stop.what(), "Eroare de intrare: consola, linia 2: se astepta o linie de cel mult "
                              "65536 de octeti, s-a gasit o linie mai lunga.");
  }
  console = Channel{};
  std::fclose(typed);
}

// A UTF-8 byte-order mark before the first answer (an answers file saved by Notepad or
// PowerShell) is dropped, there alone; files keep theirs for their own readers.
TEST(Channel, ConsoleDropsAByteOrderMarkBeforeTheFirstAnswer) {
  TempFolder folder;
  const std::string mark = "\xEF\xBB\xBF";
  folder.write("console.in", mark + "Dat/grupa.txt\r\n" + mark + "1\n");
  std::FILE* const typed = std::fopen(folder.file("console.in").c_str(), "rb");
  ASSERT_NE(typed, nullptr);
  Channel console = makeConsole(typed, nullptr, /*echoInput=*/false);
  std::string record;
  ASSERT_TRUE(readRecord(console, record));
  EXPECT_EQ(record, "Dat/grupa.txt");
  ASSERT_TRUE(readRecord(console, record));
  EXPECT_EQ(record, mark + "1");
  console = Channel{};
  std::fclose(typed);

  Channel file;
  ASSERT_TRUE(shell::openExisting(file, folder.file("console.in")));
  ASSERT_TRUE(readRecord(file, record));
  EXPECT_EQ(record, mark + "Dat/grupa.txt");
}

// A rewind in the middle of a file, the first block read ahead, starts again at its first line.
TEST(Channel, RewindForgetsWhatWasReadAhead) {
  TempFolder folder;
  std::string bytes;
  for (int k = 0; k < 5000; ++k) bytes += "line " + std::to_string(k) + "\r\n";
  folder.write("g.txt", bytes);
  Channel channel;
  ASSERT_TRUE(shell::openExisting(channel, folder.file("g.txt")));
  std::string record;
  for (int k = 0; k < 3000; ++k) ASSERT_TRUE(readRecord(channel, record));
  EXPECT_EQ(record, "line 2999");
  rewind(channel);
  int count = 0;
  while (readRecord(channel, record)) {
    ASSERT_EQ(record, "line " + std::to_string(count));
    ++count;
  }
  EXPECT_EQ(count, 5000);
}

TEST(Channel, AMemoryChannelCollectsItsRecords) {
  std::string records;
  {
    Channel channel = makeMemoryChannel(records, "fisierul 'r.rez'");
    EXPECT_TRUE(isOpen(channel));
    emitRecord(channel, "one", false);
    emitRecord(channel, "two", true);  // pending: ended when the channel closes
    EXPECT_EQ(records, "one\r\n");
    Channel moved = std::move(channel);
    EXPECT_EQ(moved.recordsWritten(), 1);
  }
  EXPECT_EQ(records, "one\r\ntwo\r\n");
}

TEST(Channel, PendingRecordIsTheOpenRecordUntilSomethingEndsIt) {
  std::string records;
  Channel file = makeMemoryChannel(records, "fisierul 'r.rez'");
  EXPECT_EQ(pendingRecord(file), "");
  emitRecord(file, "ab", /*keepPending=*/true);
  EXPECT_EQ(pendingRecord(file), "ab");
  Channel moved = std::move(file);  // the open record goes with the move
  EXPECT_EQ(pendingRecord(file), "");
  EXPECT_EQ(pendingRecord(moved), "ab");
  emitRecord(moved, "ab cd", /*keepPending=*/false);
  EXPECT_EQ(pendingRecord(moved), "");
  EXPECT_EQ(records, "ab cd\r\n");

  // On the console the answer's line ends an open prompt.
  std::FILE* in = std::tmpfile();
  std::FILE* out = std::tmpfile();
  std::fputs("7\n", in);
  std::rewind(in);
  {
    Channel console = makeConsole(in, out, /*echoInput=*/false);
    emitRecord(console, " Numar: ", /*keepPending=*/true);
    EXPECT_EQ(pendingRecord(console), " Numar: ");
    std::string answer;
    ASSERT_TRUE(readRecord(console, answer));
    EXPECT_EQ(pendingRecord(console), "");
  }
  std::fclose(in);
  std::fclose(out);
}

TEST(Channel, OpeningOnAHeldChannelClosesTheOtherFirst) {
  TempFolder folder;
  folder.write("a.txt", "a\n");
  folder.write("b.txt", "b\n");
  Channel channel;
  attachFile(channel, std::fopen(folder.file("w.txt").c_str(), "wb"), "w.txt", true);
  emitRecord(channel, "pending", /*keepPending=*/true);
  ASSERT_TRUE(shell::openExisting(channel, folder.file("a.txt")));  // ends and closes w.txt
  EXPECT_EQ(folder.read("w.txt"), "pending\r\n");
  ASSERT_TRUE(shell::openExisting(channel, folder.file("b.txt")));
  std::string record;
  ASSERT_TRUE(readRecord(channel, record));
  EXPECT_EQ(record, "b");
  EXPECT_FALSE(shell::openExisting(channel, folder.file("missing.txt")));
  EXPECT_FALSE(isOpen(channel));
}

// A file that starts with a byte-order mark is read as the text it marks, a block at a time:
// UTF-16 (either byte order) as UTF-8, lines of every length crossing the blocks' ends with
// letters of two bytes and surrogate pairs, ended by CR LF, LF or a CR alone; rewind goes back
// to the first line after the mark. Malformed UTF-16 is an input error at its own line, after
// the lines before it were read.
TEST(Channel, ReadsFilesByTheirByteOrderMarks) {
  // UTF-16 code units of `text`, in which '~' stands for U+1F600 and '^' for U+0218 (Ș).
  const auto utf16 = [](std::string_view text, bool littleEndian) {
    std::string bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    const auto unit = [&](unsigned value) {
      const char low = static_cast<char>(value & 0xFF);
      const char high = static_cast<char>(value >> 8);
      bytes += littleEndian ? std::string{low, high} : std::string{high, low};
    };
    for (const char c : text) {
      if (c == '~') {
        unit(0xD83D);
        unit(0xDE00);
      } else {
        unit(c == '^' ? 0x0218u : static_cast<unsigned char>(c));
      }
    }
    return bytes;
  };
  const auto utf8 = [](std::string_view text) {
    std::string bytes;
    for (const char c : text) {
      bytes += c == '~' ? "\xF0\x9F\x98\x80" : c == '^' ? "\xC8\x98" : std::string(1, c);
    }
    return bytes;
  };
  std::string text;
  std::vector<std::string> lines;
  const char* const ends[] = {"\r\n", "\n", "\r"};
  for (std::size_t length = 0; text.size() < 20000; length += 97) {
    std::string line;
    for (std::size_t at = 0; at < length; ++at) line += "ab^~"[at % 4];
    text += line + ends[lines.size() % 3];
    lines.push_back(utf8(line));
  }
  TempFolder folder;
  for (const bool littleEndian : {true, false}) {
    folder.write("u.txt", utf16(text, littleEndian));
    Channel channel;
    ASSERT_TRUE(shell::openExisting(channel, folder.file("u.txt")));
    EXPECT_EQ(readByteOrderMark(channel), littleEndian ? ByteOrderMark::kUtf16LittleEndian
                                                       : ByteOrderMark::kUtf16BigEndian);
    std::vector<std::string> read;
    std::string record;
    while (readRecord(channel, record)) read.push_back(record);
    EXPECT_EQ(read, lines);
    rewind(channel);
    ASSERT_TRUE(readRecord(channel, record));
    EXPECT_EQ(record, lines[0]);
  }

  folder.write("m.txt", "\xEF\xBB\xBFone\r\ntwo");
  Channel marked;
  ASSERT_TRUE(shell::openExisting(marked, folder.file("m.txt")));
  EXPECT_EQ(readByteOrderMark(marked), ByteOrderMark::kUtf8);
  std::string record;
  ASSERT_TRUE(readRecord(marked, record));
  EXPECT_EQ(record, "one");

  folder.write("bad.txt", utf16("one\ntwo\nth", true) + std::string("\0\xDE", 2));
  Channel bad;
  ASSERT_TRUE(shell::openExisting(bad, folder.file("bad.txt")));
  readByteOrderMark(bad);
  ASSERT_TRUE(readRecord(bad, record));
  ASSERT_TRUE(readRecord(bad, record));
  EXPECT_EQ(record, "two");
  try {
    readRecord(bad, record);
    ADD_FAILURE() << "no error stop";
  } catch (const ErrorStop& stop) {
    EXPECT_EQ(std::string(stop.what()), "Eroare de intrare: fisierul '" + folder.file("bad.txt") +
                                  "', linia 3: se astepta text UTF-16 corect, s-a gasit o "
                                  "jumatate de pereche de surogate UTF-16.");
  }
}

// A whole file is read as it stands, after what a line read took from it, and never held past
// the largest size asked for.
TEST(Channel, ReadsAWholeFileUpToItsLargestSize) {
  TempFolder folder;
  std::string text = "\xEF\xBB\xBFone\r\n";
  while (text.size() < 40000) text += "two\rthree\n";
  folder.write("w.txt", text);
  Channel channel;
  ASSERT_TRUE(shell::openExisting(channel, folder.file("w.txt")));
  std::string bytes;
  EXPECT_EQ(readWholeFile(channel, bytes, text.size()), WholeFileRead::kRead);
  EXPECT_TRUE(bytes == text);
  rewind(channel);
  EXPECT_EQ(readWholeFile(channel, bytes, text.size() - 1), WholeFileRead::kTooLarge);
  EXPECT_LE(bytes.size(), text.size() - 1);
  rewind(channel);
  std::string record;
  ASSERT_TRUE(readRecord(channel, record));
  EXPECT_EQ(readWholeFile(channel, bytes, text.size()), WholeFileRead::kRead);
  EXPECT_TRUE(bytes == text.substr(8)) << bytes.substr(0, 20);
}

TEST(Channel, AFailedOpenIsAnErrorStopNamingTheFile) {
  Channel channel;
  try {
    shell::openExistingOrStop(channel, "nu-exista.dat");
    FAIL() << "no error stop";
  } catch (const ErrorStop& stop) {
    EXPECT_STREQ(stop.what(), "Eroare la deschidere: fisierul 'nu-exista.dat' nu poate fi deschis pentru citire: "
                 "fisierul nu exista.");
  }
}

// Only a regular file is opened: a folder is named as one.
TEST(Channel, AFolderIsNoFileToRead) {
  TempFolder folder;
  Channel channel;
  try {
    shell::openExistingOrStop(channel, folder.file(""));
    FAIL() << "no error stop";
  } catch (const ErrorStop& stop) {
    EXPECT_NE(std::string(stop.what()).find(": este un dosar, nu un fisier."), std::string::npos)
        << stop.what();
  }
  EXPECT_FALSE(isOpen(channel));
}

TEST(Channel, FilesCloseAsTheyStandWhenTheChannelGoes) {
  TempFolder folder;
  {
    Channel channel;
    attachFile(channel, std::fopen(folder.file("r.rez").c_str(), "wb"), "r.rez", true);
    emitRecord(channel, " Grupa: 3112", false);
    emitRecord(channel, "    1    3", true);
  }
  EXPECT_EQ(folder.read("r.rez"), " Grupa: 3112\r\n    1    3\r\n");

  // A channel assigned over closes what it held first, as one destroyed does; the channel
  // moved from is closed and holds nothing.
  std::string records;
  Channel channel;
  attachFile(channel, std::fopen(folder.file("s.rez").c_str(), "wb"), "s.rez", true);
  emitRecord(channel, "kept", false);
  emitRecord(channel, "pending", true);
  Channel memory = makeMemoryChannel(records, "memorie");
  channel = std::move(memory);
  EXPECT_EQ(folder.read("s.rez"), "kept\r\npending\r\n");
  EXPECT_FALSE(isOpen(memory));
  EXPECT_EQ(memory.name(), "");
  emitRecord(channel, "in memory", false);
  EXPECT_EQ(records, "in memory\r\n");
}

// Records are gathered for a file until it is closed: once closed, the channel refuses them,
// and nothing written to it reaches the next file it holds.
TEST(Channel, AClosedFileChannelRefusesRecordsAndPassesNothingOn) {
  TempFolder folder;
  Channel channel;
  attachFile(channel, std::fopen(folder.file("first.rez").c_str(), "wb"), "first.rez", true);
  emitRecord(channel, "one", false);
  close(channel);
  EXPECT_THROW(emitRecord(channel, "two", false), ErrorStop);
  attachFile(channel, std::fopen(folder.file("second.rez").c_str(), "wb"), "second.rez", true);
  emitRecord(channel, "three", false);
  close(channel);
  EXPECT_EQ(folder.read("first.rez"), "one\r\n");
  EXPECT_EQ(folder.read("second.rez"), "three\r\n");
}

// A screen and a keyboard that take the console's text through its device: what was shown,
// piece by piece, and the lines still to be typed.
std::string shownOnScreen;
std::vector<std::string> linesToType;

bool showOnScreen(std::FILE*, std::string_view bytes) {
  // Appended piece by piece: GCC 12 warns wrongly of overlapping copies (-Wrestrict) in
  // "<" + a temporary string at -O3.
  shownOnScreen += '<';
  shownOnScreen += bytes;
  shownOnScreen += '>';
  return true;
}

bool typeLine(std::FILE*, std::string& line) {
  if (linesToType.empty()) return false;
  line = linesToType.front();
  linesToType.erase(linesToType.begin());
  return true;
}

TEST(Channel, ConsoleDeviceCarriesEveryConsoleWriteAndRead) {
  shownOnScreen.clear();
  linesToType = {"Grupa \xc8\x98tiin\xc8\x9b" "e", "3"};
  std::FILE* in = std::tmpfile();
  std::FILE* out = std::tmpfile();
  std::fputs("bytes of the stream\n", in);
  std::rewind(in);
  {
    Channel console = makeConsole(in, out, /*echoInput=*/false, {showOnScreen, typeLine});
    emitRecord(console, " Grupa: ", /*keepPending=*/true);
    std::string answer;
    ASSERT_TRUE(readRecord(console, answer));
    EXPECT_EQ(answer, "Grupa \xc8\x98tiin\xc8\x9b" "e");
    emitRecord(console, " Grupa \xaatefan", /*keepPending=*/false);
    emitRecord(console, " Numar: ", /*keepPending=*/true);
    emitRecord(console, " Numar: 7", /*keepPending=*/true);  // the rest of the same line
    ASSERT_TRUE(readRecord(console, answer));
    EXPECT_EQ(answer, "3");
    emitRecord(console, " Press any key", /*keepPending=*/true);
    // The end of the typed input ends the prompt's screen line.
    EXPECT_FALSE(readRecord(console, answer));
    EXPECT_EQ(console.recordsRead(), 2);
  }
  EXPECT_EQ(shownOnScreen,
            "< Grupa: >< Grupa \xaatefan><\n>< Numar: ><7>< Press any key><\n>");
  // Nothing went through the C streams.
  EXPECT_EQ(std::ftell(out), 0L);
  EXPECT_EQ(std::ftell(in), 0L);
  std::fclose(in);
  std::fclose(out);
}

TEST(Channel, ConsoleDeviceEchoesAndIsNotInheritedByFiles) {
  shownOnScreen.clear();
  TempFolder folder;
  folder.write("g.txt", "linie\r\n");
  std::FILE* in = std::tmpfile();
  std::fputs("typed\n", in);
  std::rewind(in);
  std::FILE* out = std::tmpfile();
  {
    // A redirected input with a real screen: the bytes typed are read as they are and shown
    // back through the screen.
    Channel console = makeConsole(in, out, /*echoInput=*/true, {showOnScreen, nullptr});
    std::string answer;
    ASSERT_TRUE(readRecord(console, answer));
    EXPECT_EQ(answer, "typed");
  }
  EXPECT_EQ(shownOnScreen, "<typed><\n>");
  EXPECT_EQ(std::ftell(out), 0L);
  std::fclose(out);

  // A file put on the channel is read from the file, not from the keyboard.
  linesToType = {"from the keyboard"};
  Channel channel = makeConsole(nullptr, nullptr, false, {showOnScreen, typeLine});
  ASSERT_TRUE(shell::openExisting(channel, folder.file("g.txt")));
  std::string record;
  ASSERT_TRUE(readRecord(channel, record));
  EXPECT_EQ(record, "linie");
  EXPECT_EQ(linesToType.size(), 1u);
  EXPECT_EQ(shownOnScreen, "<typed><\n>");
}

}  // namespace
}  // namespace alocare::text
