// The file-system and process services of files.h on Windows, through the wide-character
// forms of the kernel calls: a name is made UTF-16 from the program's text (wide_text_win32.h),
// so that any name Explorer shows can be created, found and opened, whatever the ANSI code page.
#include "shell/files.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <shellapi.h>

#include "shell/wide_text_win32.h"
#include "text/failure_reason.h"

namespace alocare::shell {

namespace {

constexpr DWORD kNoAttributes = INVALID_FILE_ATTRIBUTES;

// The kernel handle under a C stream; INVALID_HANDLE_VALUE when there is none.
HANDLE handleOf(std::FILE* stream) {
  if (stream == nullptr) return INVALID_HANDLE_VALUE;
  const int descriptor = ::_fileno(stream);
  if (descriptor < 0) return INVALID_HANDLE_VALUE;
  return reinterpret_cast<HANDLE>(::_get_osfhandle(descriptor));
}

// Leaves the reason for the kernel's `error` in errno, as files.h promises (the kernel calls
// do not set it), and the code itself in _doserrno, where the C runtime keeps the kernel's
// code behind the errno it sets, for systemErrorText. Returns false, for the failure it
// reports.
bool failWith(DWORD error) {
  _doserrno = static_cast<unsigned long>(error);
  switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: errno = ENOSPC; break;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_SHARING_VIOLATION: errno = EACCES; break;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_FILE_NOT_FOUND:
    case ERROR_INVALID_DRIVE: errno = ENOENT; break;
    case ERROR_FILENAME_EXCED_RANGE: errno = ENAMETOOLONG; break;
    // No errno says it: EINVAL, as the C runtime maps such a code, and the system's words.
    default: errno = EINVAL; break;
  }
  return false;
}

}  // namespace

bool fileExists(const std::string& name) {
  // The attributes of the name itself: a link that leads nowhere still takes the name.
  return ::GetFileAttributesW(wideTextOf(name).c_str()) != kNoAttributes;
}

bool markReadOnly(const std::string& name) {
  // The read-only attribute alone: the file is an ordinary, read-only file afterwards.
  return ::SetFileAttributesW(wideTextOf(name).c_str(), FILE_ATTRIBUTE_READONLY) != 0;
}

bool isReadOnly(const std::string& name) {
  const DWORD attributes = ::GetFileAttributesW(wideTextOf(name).c_str());
  return attributes != kNoAttributes && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

bool currentDirectory(std::string& directory) {
  // Asked once for the size it needs (its NUL byte included), then for the text; the directory
  // may change in between, so the second answer is checked as well.
  std::vector<wchar_t> buffer(MAX_PATH);
  while (true) {
    const DWORD length = ::GetCurrentDirectoryW(static_cast<DWORD>(buffer.size()), buffer.data());
    if (length == 0) return false;
    if (length < buffer.size()) {
      directory = utf8TextOf(std::wstring_view(buffer.data(), length));
      return true;
    }
    buffer.resize(length);
  }
}

std::FILE* openForReading(const std::string& name) {
  const std::wstring wideName = wideTextOf(name);
  const DWORD attributes = ::GetFileAttributesW(wideName.c_str());
  if (attributes != kNoAttributes && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    errno = EISDIR;
    return nullptr;
  }
  // Shared as the C library's own open shares a file. A named pipe opens at once or fails
  // (all its instances busy): it is never waited on.
  const HANDLE handle =
      ::CreateFileW(wideName.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    failWith(::GetLastError());
    return nullptr;
  }
  // The handle's kind decides: NUL, CON and COM1 are devices, \\.\pipe\ names pipes.
  const DWORD type = ::GetFileType(handle);
  if (type != FILE_TYPE_DISK) {
    ::CloseHandle(handle);
    errno = type == FILE_TYPE_PIPE   ? text::kIsPipe
            : type == FILE_TYPE_CHAR ? text::kIsDevice
                                     : text::kIsNotRegularFile;
    return nullptr;
  }
  const int descriptor =
      ::_open_osfhandle(reinterpret_cast<std::intptr_t>(handle), _O_RDONLY | _O_BINARY);
  if (descriptor < 0) {
    ::CloseHandle(handle);
    errno = 0;
    return nullptr;
  }
  std::FILE* stream = ::_fdopen(descriptor, "rb");
  if (stream == nullptr) ::_close(descriptor);  // closes the handle as well
  return stream;
}

std::filesystem::path pathOf(const std::string& name) { return wideTextOf(name); }

std::string textOf(const std::filesystem::path& path) { return utf8TextOf(path.native()); }

std::vector<std::string> programArguments(int argc, char** argv) {
  int count = 0;
  LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  if (wide != nullptr && count == argc) {
    for (int i = 1; i < count; ++i) arguments.push_back(utf8TextOf(wide[i]));
  } else {
    // The C runtime split the line otherwise: keep its view rather than mix the two.
    arguments.assign(argv + std::min(argc, 1), argv + argc);
  }
  if (wide != nullptr) ::LocalFree(wide);
  return arguments;
}

char pathSeparator() { return '\\'; }

bool isTerminal(std::FILE* stream) {
  // A console handle, not _isatty: _isatty is true for every character device, the NUL device
  // included, whose "console" would then be waited on for a key that never comes.
  DWORD mode = 0;
  const HANDLE handle = handleOf(stream);
  return handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode) != 0;
}

CreateOutcome createNewFile(const std::string& name, std::FILE*& file) {
  const std::wstring wideName = wideTextOf(name);
  // FILE_SHARE_DELETE: an unfinished result file is removed while still open when the run is
  // interrupted (interruption_win32.cpp).
  const HANDLE handle =
      ::CreateFileW(wideName.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                    nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) return CreateOutcome::kExists;
    // A folder of that name refuses the create with "access denied"; the name is taken all
    // the same.
    if (error == ERROR_ACCESS_DENIED && fileExists(name)) return CreateOutcome::kExists;
    failWith(error);
    return CreateOutcome::kFailed;
  }
  const int descriptor =
      ::_open_osfhandle(reinterpret_cast<std::intptr_t>(handle), _O_WRONLY | _O_BINARY);
  if (descriptor < 0) {
    // The file was created by this call and is still empty: take it away again, so that a
    // failed create leaves nothing behind.
    ::CloseHandle(handle);
    ::DeleteFileW(wideName.c_str());
    return CreateOutcome::kFailed;
  }
  std::FILE* stream = ::_fdopen(descriptor, "wb");
  if (stream == nullptr) {
    ::_close(descriptor);  // closes the handle as well
    ::DeleteFileW(wideName.c_str());
    return CreateOutcome::kFailed;
  }
  file = stream;
  return CreateOutcome::kCreated;
}

bool syncFile(std::FILE* file) {
  const HANDLE handle = handleOf(file);
  if (handle != INVALID_HANDLE_VALUE && ::FlushFileBuffers(handle) != 0) return true;
  return failWith(::GetLastError());
}

bool replaceFile(const std::string& from, const std::string& to) {
  // One rename over the old file; write-through returns only when the move is on the disk.
  // A read-only target is refused by the kernel rather than silently replaced.
  if (::MoveFileExW(wideTextOf(from).c_str(), wideTextOf(to).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return true;
  }
  return failWith(::GetLastError());
}

bool removeFile(const std::string& name) { return ::DeleteFileW(wideTextOf(name).c_str()) != 0; }

}  // namespace alocare::shell

namespace alocare::text {

std::string systemErrorText(int errorNumber) {
  const DWORD code = errorNumber == 0 ? 0 : static_cast<DWORD>(_doserrno);
  if (code == 0) return {};
  wchar_t* words = nullptr;
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&words), 0, nullptr);
  std::wstring text = length > 0 && words != nullptr ? std::wstring(words, length) : L"";
  if (words != nullptr) ::LocalFree(words);
  // The system's sentence ends in a period and a line end; the message goes on after it.
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' ||
                           text.back() == L' ' || text.back() == L'.')) {
    text.pop_back();
  }
  return shell::utf8TextOf(text);
}

}  // namespace alocare::text
