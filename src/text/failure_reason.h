// Why a file operation failed, in the teacher's words: the reason the system reported, turned
// into a short Romanian text for the message of an error stop. The reason is taken from errno,
// which the C runtime sets on every platform; the shell's file services set it as well where
// they call the system directly (files.h).
#pragma once

#include <string>
#include <string_view>

namespace alocare::text {

// What was being done: a missing name means a missing file to the open of an existing file,
// and a missing folder to a create (the file is meant not to exist yet).
enum class FileAction { kOpeningExisting, kCreatingOrWriting };

// What the shell leaves in errno when it refuses to read a name that is no regular file and
// no folder (a folder is EISDIR): values below 0, which no system's errno takes.
inline constexpr int kIsPipe = -1;          // a FIFO or a named pipe
inline constexpr int kIsDevice = -2;        // /dev/zero, a terminal, NUL, CON
inline constexpr int kIsNotRegularFile = -3;  // a socket or anything else

// The reason for `errorNumber`: "discul este plin", "acces interzis", "dosarul nu exista" (or
// "fisierul nu exista" when opening an existing file), "exista un dosar cu acest nume" (or
// "este un dosar, nu un fisier" when opening an existing file), "numele este prea lung",
// "este o conducta (FIFO), nu un fisier", "este un dispozitiv, nu un fisier", "nu este un
// fisier obisnuit"; for any other value the system's own words (systemErrorText, on
// Windows), or "eroare de sistem <n>" where it has none; "motiv necunoscut" for 0 (nothing
// was reported).
std::string failureReason(int errorNumber, FileAction action);

// The system's own words for the failure that left `errorNumber` in errno (a call of the C
// runtime or of the shell's file services): on Windows the text the system gives, in its user's
// language, for the kernel's error code behind it, without its final period; empty when there is
// none (and on other platforms, whose texts the program does not show). The text layer declares
// it; the platform layer defines it (shell/files_posix.cpp, shell/files_win32.cpp).
std::string systemErrorText(int errorNumber);

// `what` and the reason, as a message ends them: "scrierea a esuat: discul este plin".
std::string withReason(std::string_view what, int errorNumber, FileAction action);

}  // namespace alocare::text
