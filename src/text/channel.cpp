#include "text/channel.h"

#include <cerrno>
#include <utility>

#include "text/failure_reason.h"

namespace alocare::text {

namespace {

constexpr const char* kConsoleName = "consola";

Place writePlace(const Channel& channel) {
  return {channel.name, channel.recordsWritten + 1};
}

// A flush or a close writes out whatever was buffered, many records perhaps: it names the file
// alone, no line.
Place filePlace(const Channel& channel) { return {channel.name, 0}; }

// Writes `bytes` whole; false on a short write.
bool put(std::FILE* file, std::string_view bytes) {
  return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

// Closes the held file without raising anything: a pending record is ended first.
bool closeQuietly(Channel& channel) {
  bool ok = true;
  if (channel.hasPending && channel.output != nullptr) {
    const std::string_view unshown = std::string_view(channel.pending).substr(channel.pendingShown);
    ok = put(channel.output, unshown) && put(channel.output, channel.isConsole ? "\n" : "\r\n");
  }
  channel.pending.clear();
  channel.hasPending = false;
  channel.pendingShown = 0;
  if (channel.ownsFile) {
    std::FILE* file = channel.output != nullptr ? channel.output : channel.input;
    if (file != nullptr && std::fclose(file) != 0) ok = false;
    channel.input = nullptr;
    channel.output = nullptr;
    channel.ownsFile = false;
  } else if (channel.output != nullptr && std::fflush(channel.output) != 0) {
    ok = false;
  }
  return ok;
}

}  // namespace

std::string fileDisplayName(const std::string& fileName) { return "fisierul '" + fileName + "'"; }

Channel::Channel(Channel&& other) noexcept { *this = std::move(other); }

Channel& Channel::operator=(Channel&& other) noexcept {
  if (this != &other) {
    closeQuietly(*this);
    name = std::move(other.name);
    fileName = std::move(other.fileName);
    isConsole = other.isConsole;
    input = std::exchange(other.input, nullptr);
    output = std::exchange(other.output, nullptr);
    ownsFile = std::exchange(other.ownsFile, false);
    echoInput = other.echoInput;
    pending = std::move(other.pending);
    hasPending = std::exchange(other.hasPending, false);
    pendingShown = other.pendingShown;
    recordsRead = other.recordsRead;
    recordsWritten = other.recordsWritten;
  }
  return *this;
}

Channel::~Channel() { closeQuietly(*this); }

Channel makeConsole(std::FILE* in, std::FILE* out, bool echoInput) {
  Channel console;
  console.name = kConsoleName;
  console.isConsole = true;
  console.input = in;
  console.output = out;
  console.echoInput = echoInput;
  return console;
}

bool openExisting(Channel& channel, const std::string& fileName) {
  close(channel);
  if (fileName.empty()) return false;
  std::FILE* file = std::fopen(fileName.c_str(), "rb");
  if (file == nullptr) return false;
  attachFile(channel, file, fileName, false);
  return true;
}

void openExistingOrStop(Channel& channel, const std::string& fileName) {
  errno = 0;
  if (!openExisting(channel, fileName)) {
    if (fileName.empty()) throw ErrorStop("Eroare la deschidere: nu a fost ales niciun fisier.");
    throw ErrorStop("Eroare la deschidere: " + fileDisplayName(fileName) +
                    withReason(" nu poate fi deschis pentru citire", errno,
                               FileAction::kOpeningExisting) +
                    ".");
  }
}

void attachFile(Channel& channel, std::FILE* file, const std::string& fileName, bool forWriting) {
  close(channel);
  channel.name = fileDisplayName(fileName);
  channel.fileName = fileName;
  channel.isConsole = false;
  channel.input = forWriting ? nullptr : file;
  channel.output = forWriting ? file : nullptr;
  channel.ownsFile = true;
  channel.echoInput = false;
  channel.recordsRead = 0;
  channel.recordsWritten = 0;
}

void close(Channel& channel) {
  const bool writing = channel.output != nullptr && channel.ownsFile;
  const Place place = filePlace(channel);
  errno = 0;
  if (!closeQuietly(channel) && writing) {
    throwOutputError(place, withReason("scrierea in fisier a esuat", errno,
                                       FileAction::kCreatingOrWriting));
  }
}

bool isOpen(const Channel& channel) { return channel.input != nullptr || channel.output != nullptr; }

bool readRecord(Channel& channel, std::string& record) {
  record.clear();
  if (channel.input == nullptr) return false;
  if (channel.isConsole) {
    // The prompt must be on the screen before the program blocks for its answer.
    if (channel.output != nullptr) std::fflush(channel.output);
  }
  bool any = false;
  int c;
  while ((c = std::getc(channel.input)) != EOF) {
    any = true;
    if (c == '\n') break;
    record.push_back(static_cast<char>(c));
  }
  if (!any) {
    if (channel.isConsole && channel.hasPending && channel.output != nullptr) {
      // End the prompt's screen line, so that the message that follows stands on its own.
      put(channel.output, "\n");
      std::fflush(channel.output);
      channel.pending.clear();
      channel.hasPending = false;
    }
    return false;
  }
  if (!record.empty() && record.back() == '\r') record.pop_back();
  ++channel.recordsRead;
  if (channel.isConsole) {
    // The answer's Enter ends a pending prompt on the screen.
    channel.pending.clear();
    channel.hasPending = false;
    channel.pendingShown = 0;
    if (channel.echoInput && channel.output != nullptr) {
      put(channel.output, record);
      put(channel.output, "\n");
    }
  }
  return true;
}

std::string readRecordOrStop(Channel& channel, std::string_view expected) {
  std::string record;
  if (!readRecord(channel, record)) {
    throwInputError({channel.name, channel.recordsRead + 1}, expected,
                    channel.isConsole ? "sfarsitul intrarii" : "sfarsitul fisierului");
  }
  return record;
}

void rewind(Channel& channel) {
  if (channel.input != nullptr && !channel.isConsole) {
    std::rewind(channel.input);
    channel.recordsRead = 0;
  }
}

void emitRecord(Channel& channel, const std::string& record, bool keepPending) {
  if (channel.output == nullptr) {
    throwOutputError(writePlace(channel), "canalul nu este deschis pentru scriere");
  }
  // On the console a pending record is already partly on the screen: show only the rest.
  const std::size_t shown = channel.hasPending ? std::min(channel.pendingShown, record.size()) : 0;
  bool ok = true;
  errno = 0;
  if (keepPending) {
    if (channel.isConsole) {
      ok = put(channel.output, std::string_view(record).substr(shown)) &&
           std::fflush(channel.output) == 0;
      channel.pendingShown = record.size();
    } else {
      channel.pendingShown = 0;
    }
    channel.pending = record;
    channel.hasPending = true;
  } else {
    const std::string_view unshown =
        channel.isConsole ? std::string_view(record).substr(shown) : std::string_view(record);
    ok = put(channel.output, unshown) && put(channel.output, channel.isConsole ? "\n" : "\r\n");
    channel.pending.clear();
    channel.hasPending = false;
    channel.pendingShown = 0;
    ++channel.recordsWritten;
  }
  if (!ok) {
    throwOutputError(writePlace(channel),
                     withReason("scrierea a esuat", errno, FileAction::kCreatingOrWriting));
  }
}

void flush(Channel& channel) {
  errno = 0;
  if (channel.output != nullptr && std::fflush(channel.output) != 0) {
    throwOutputError(filePlace(channel),
                     withReason("scrierea a esuat", errno, FileAction::kCreatingOrWriting));
  }
}

Place placeOf(const Channel& channel) { return {channel.name, channel.recordsRead}; }

}  // namespace alocare::text
