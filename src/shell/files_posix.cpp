// The file-system and process services of files.h on POSIX systems.
#include "shell/files.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "text/failure_reason.h"

namespace alocare::shell {

namespace {

constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

// The folder that holds `name`: what comes before its last '/', "/" for a name right under the
// root, "." for a name without a folder.
std::string folderOf(const std::string& name) {
  const std::size_t slash = name.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return name.substr(0, slash);
}

// fsync, tried again when a signal interrupts it.
int syncDescriptor(int descriptor) {
  int result;
  do {
    result = ::fsync(descriptor);
  } while (result != 0 && errno == EINTR);
  return result;
}

}  // namespace

bool fileExists(const std::string& name) {
  // lstat, not stat: a symbolic link that leads nowhere still takes the name, and an exclusive
  // create of that name would fail.
  struct stat status;
  return ::lstat(name.c_str(), &status) == 0;
}

bool markReadOnly(const std::string& name) {
  struct stat status;
  if (::stat(name.c_str(), &status) != 0) return false;
  return ::chmod(name.c_str(), status.st_mode & ~kWriteBits & 07777) == 0;
}

bool isReadOnly(const std::string& name) {
  // The permission bits, not access(W_OK): the superuser may write anything, yet a file whose
  // write bits are all cleared is read-only for everybody else.
  struct stat status;
  return ::stat(name.c_str(), &status) == 0 && (status.st_mode & kWriteBits) == 0;
}

bool currentDirectory(std::string& directory) {
  // A path may be longer than PATH_MAX: grow the buffer until it fits.
  std::vector<char> buffer(256);
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return false;
    buffer.resize(buffer.size() * 2);
  }
  directory = buffer.data();
  return true;
}

std::FILE* openForReading(const std::string& name) {
  // Opened without waiting, so that a FIFO is seen for what it is rather than waited on; the
  // descriptor's kind decides, not the name's, which may change between a look and the open.
  const int descriptor = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return nullptr;
  struct stat status;
  int refusal = 0;
  if (::fstat(descriptor, &status) != 0) {
    refusal = errno;
  } else if (S_ISDIR(status.st_mode)) {
    refusal = EISDIR;
  } else if (S_ISFIFO(status.st_mode)) {
    refusal = text::kIsPipe;
  } else if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) {
    refusal = text::kIsDevice;
  } else if (!S_ISREG(status.st_mode)) {
    refusal = text::kIsNotRegularFile;
  }
  // A regular file reads alike either way; the flag is taken off all the same.
  if (refusal == 0 && ::fcntl(descriptor, F_SETFL, 0) != 0) refusal = errno;
  std::FILE* stream = refusal == 0 ? ::fdopen(descriptor, "rb") : nullptr;
  if (stream == nullptr) {
    if (refusal == 0) refusal = errno;
    ::close(descriptor);
    errno = refusal;
  }
  return stream;
}

// The bytes of a name are the name: nothing to convert.
std::filesystem::path pathOf(const std::string& name) { return name; }

std::string textOf(const std::filesystem::path& path) { return path.native(); }

std::vector<std::string> programArguments(int argc, char** argv) {
  return {argv + std::min(argc, 1), argv + argc};
}

char pathSeparator() { return '/'; }

bool isTerminal(std::FILE* stream) {
  return stream != nullptr && ::isatty(::fileno(stream)) == 1;
}

CreateOutcome createNewFile(const std::string& name, std::FILE*& file) {
  const int descriptor = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (descriptor < 0) return errno == EEXIST ? CreateOutcome::kExists : CreateOutcome::kFailed;
  std::FILE* stream = ::fdopen(descriptor, "wb");
  if (stream == nullptr) {
    // The file was created by this call and is still empty: take it away again, so that a
    // failed create leaves nothing behind. The reason is fdopen's, not the clean-up's.
    const int reason = errno;
    ::close(descriptor);
    ::unlink(name.c_str());
    errno = reason;
    return CreateOutcome::kFailed;
  }
  file = stream;
  return CreateOutcome::kCreated;
}

bool syncFile(std::FILE* file) {
  return file != nullptr && syncDescriptor(::fileno(file)) == 0;
}

bool replaceFile(const std::string& from, const std::string& to) {
  if (std::rename(from.c_str(), to.c_str()) != 0) return false;
  // The new name lives in the folder's entries: sync the folder, or a crash may bring back the
  // old entry.
  const int folder = ::open(folderOf(to).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return false;
  const bool synced = syncDescriptor(folder) == 0 ||
                      errno == EINVAL || errno == ENOTSUP;  // folders that cannot be synced
  const int reason = errno;
  ::close(folder);
  errno = reason;
  return synced;
}

bool removeFile(const std::string& name) { return ::unlink(name.c_str()) == 0; }

}  // namespace alocare::shell

namespace alocare::text {

std::string systemErrorText(int) { return {}; }

}  // namespace alocare::text
