// What the fuzz targets share: a scratch folder of the fuzzing process, a console over a byte
// string, and the checks that turn a broken promise into a crash that libFuzzer reports.
// The targets are a test harness: they catch the run's error stop (ErrorStop) themselves, to
// check its message and go on with the next input; the program never does.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <unistd.h>

#include "text/channel.h"
#include "text/error_stop.h"

namespace alocare::fuzz {

// Reports a broken promise and aborts, so that libFuzzer keeps the input as a crash.
[[noreturn]] inline void fail(const char* what, std::string_view detail = {}) {
  std::fprintf(stderr, "FUZZ CHECK FAILED: %s [%.*s]\n", what, static_cast<int>(detail.size()),
               detail.data());
  std::abort();
}

inline void check(bool condition, const char* what, std::string_view detail = {}) {
  if (!condition) fail(what, detail);
}

// A folder of this fuzzing process, made once and removed at exit; libFuzzer runs one input at
// a time, so one file name in it serves every input.
inline const std::string& scratchFolder() {
  static const std::string folder = [] {
    std::string pattern = std::string(std::getenv("TMPDIR") != nullptr ? std::getenv("TMPDIR")
                                                                       : "/tmp") +
                          "/alocare-fuzz.XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) fail("cannot make the scratch folder");
    static std::string removeAtExit;
    removeAtExit = pattern;
    std::atexit([] { std::system(("rm -rf '" + removeAtExit + "'").c_str()); });
    return pattern;
  }();
  return folder;
}

// Writes `bytes` to `name` in the scratch folder; returns the file's path.
inline std::string writeScratchFile(const char* name, std::string_view bytes) {
  const std::string path = scratchFolder() + "/" + name;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) fail("cannot write a scratch file", path);
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  return path;
}

// The whole content of a file.
inline std::string readWholeFile(const std::string& path) {
  std::string bytes;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return bytes;
  char buffer[4096];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
  std::fclose(file);
  return bytes;
}

// A console whose input is `typed` and whose output is collected in memory. The channel lets
// go of the streams before they close.
struct Console {
  std::FILE* in = nullptr;
  char* outBuffer = nullptr;
  std::size_t outSize = 0;
  std::FILE* out = nullptr;
  std::string typed;
  text::Channel channel;

  explicit Console(std::string_view input) : typed(input) {
    // fmemopen refuses an empty buffer: the end of input then comes from /dev/null.
    in = typed.empty() ? std::fopen("/dev/null", "rb")
                       : ::fmemopen(typed.data(), typed.size(), "rb");
    out = ::open_memstream(&outBuffer, &outSize);
    if (in == nullptr || out == nullptr) fail("cannot open the console streams");
    channel = text::makeConsole(in, out, /*echoInput=*/true);
  }
  ~Console() {
    channel = text::Channel{};
    std::fclose(in);
    std::fclose(out);
    std::free(outBuffer);
  }
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  std::string output() {
    std::fflush(out);
    return std::string(outBuffer, outSize);
  }
};

// Every message of an error stop is one short line a person can read: it says what kind of
// failure it is and shows no control byte of the input, however binary the input is.
inline void checkStopMessage(const text::ErrorStop& stop, std::string_view expectedStart) {
  const std::string_view message = stop.what();
  check(message.substr(0, expectedStart.size()) == expectedStart, "message kind", message);
  check(message.size() < 400, "message length", message);
  for (const char c : message) {
    const auto byte = static_cast<unsigned char>(c);
    check(byte >= 32 && byte != 127, "control byte in a message", message);
  }
  check(message.back() == '.', "message ends in a full stop", message);
}

}  // namespace alocare::fuzz
