// Expected file contents for tests: records ended by CR LF, lines padded to a column, and a
// file channel on a temporary file whose bytes can be read back once it is closed.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>

#include "support/temp_folder.h"
#include "text/channel.h"

namespace alocare::testing {

// The bytes of a file of these records, each ended by CR LF.
inline std::string records(std::initializer_list<std::string> lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

// `start` padded with blanks up to and including column `column`.
inline std::string padTo(std::string start, std::size_t column) {
  start.resize(column, ' ');
  return start;
}

// A file channel writing to a file of a fresh temporary folder.
struct WrittenFile {
  TempFolder folder;
  text::Channel channel;

  explicit WrittenFile(const std::string& name = "r.rez") : name_(name) {
    text::attachFile(channel, std::fopen(folder.file(name).c_str(), "wb"), name, true);
  }

  // Closes the channel (ending a pending record) and returns what reached the file.
  std::string bytes() {
    text::close(channel);
    return folder.read(name_);
  }

 private:
  std::string name_;
};

}  // namespace alocare::testing
