// File-system and process services of the platform (files_posix.cpp, files_win32.cpp). Every
// name and path given or returned is UTF-8, the program's text, so that the name on disk is the
// one the teacher reads; on Windows a name that is not well-formed UTF-8 is read as code page
// 1250. Where a service says so, a failure leaves the system's reason in errno, as the C
// runtime's own calls do, for the error stop's message (text/failure_reason.h).
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace alocare::shell {

// True when a file (or anything else) of that name exists.
bool fileExists(const std::string& name);

// Makes the file read-only (POSIX: every write permission bit removed). Returns false on
// failure; the run does not check it.
bool markReadOnly(const std::string& name);

// True when the file exists and cannot be written through its permissions or attributes.
bool isReadOnly(const std::string& name);

// Stores the process's current directory in `directory` (UTF-8); false when it cannot be
// obtained.
bool currentDirectory(std::string& directory);

// Opens the existing regular file `name` for reading in binary mode; nullptr when it cannot be
// opened, errno then holding the reason. Only a regular file is opened: a folder is refused
// with EISDIR, a pipe, a device or anything else with text/failure_reason.h's kIsPipe,
// kIsDevice or kIsNotRegularFile, without waiting (a FIFO without a writer would block an open
// for reading, and a device such as /dev/zero never ends).
std::FILE* openForReading(const std::string& name);

// The std::filesystem path of the program's text `name`, and the program's text of `path`:
// std::filesystem's own narrow conversions follow the ANSI code page on Windows, which cannot
// hold every name.
std::filesystem::path pathOf(const std::string& name);
std::string textOf(const std::filesystem::path& path);

// The program's command-line arguments after its own name, as the program's text (UTF-8): on
// Windows they are taken from the wide command line, since `argv` holds them in the ANSI code
// page, which cannot carry every name a teacher may pass.
std::vector<std::string> programArguments(int argc, char** argv);

// The separator of path components on this platform ('/' or '\\').
char pathSeparator();

// True when the stream is an interactive terminal (console).
bool isTerminal(std::FILE* stream);

enum class CreateOutcome { kCreated, kExists, kFailed };

// Creates `name` for writing in binary mode, failing rather than replacing an existing file
// (kExists), in one step, so that no file that appears meanwhile can be overwritten. On
// kCreated stores the open stream in `file`; on kFailed errno holds the reason.
CreateOutcome createNewFile(const std::string& name, std::FILE*& file);

// Forces what was written to `file` onto the disk; on failure errno holds the reason.
// REQUIRES: the stream was flushed.
bool syncFile(std::FILE* file);

// Renames `from` over `to`, replacing it in one step, then flushes the folder that holds them
// to the disk, so that after a crash the name holds either the old file or the new one whole.
// On failure errno holds the reason.
bool replaceFile(const std::string& from, const std::string& to);

// Removes a file; false when it could not be removed.
bool removeFile(const std::string& name);

// The system's own words for an errno: text::systemErrorText (text/failure_reason.h), which
// files_posix.cpp and files_win32.cpp define.
// Sets results below the normal floating-point range to flush to zero; the rounding mode stays
// round-to-nearest. One definition for every platform (floating_point.cpp).
void flushDenormalsToZero();

}  // namespace alocare::shell
