// The error stop: the one error of a run. Every input or output failure that the run does not
// handle itself, and every answer the run refuses, raises ErrorStop with a complete message;
// `main` alone catches it, shows the message, lets the open files close as they stand and ends
// the process with kErrorStopStatus. Nothing else catches it.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace alocare::text {

// Exit statuses of the process, documented in the README.
inline constexpr int kNormalEndStatus = 0;   // normal end, and the stop at ten result files
inline constexpr int kErrorStopStatus = 1;   // input or output error, or a refused answer
inline constexpr int kUsageStatus = 2;       // an unknown command-line argument

class ErrorStop : public std::runtime_error {
 public:
  explicit ErrorStop(const std::string& message) : std::runtime_error(message) {}
};

// Where a transfer happened, for messages: "consola" or "fisierul 'Dat/grupa.txt'".
// An in-memory transfer names its text as "textul intern".
struct Place {
  std::string name;
  std::int32_t line = 0;  // record number from 1; 0 when no record is involved
};

// Every error stop's text is built here. A place with no name is left out of its text, and a
// line 0 is left out of the place.

// "Eroare de intrare: <where>, linia <n>: se astepta <expected>, s-a gasit <found>."
[[noreturn]] void throwInputError(const Place& place, std::string_view expected,
                                  std::string_view found);

// "Eroare de intrare: <where>, linia <n>: <what>.": an input whose values do not fit each other.
[[noreturn]] void throwInputError(const Place& place, std::string_view what);

// "Eroare de iesire: <where>, linia <n>: <what>."
[[noreturn]] void throwOutputError(const Place& place, std::string_view what);

// "Eroare la creare: fisierul <kind> '<name>' nu poate fi creat: <reason>."
[[noreturn]] void throwCreateError(std::string_view kind, std::string_view name,
                                   std::string_view reason);

// "Eroare la deschidere: <what>."
[[noreturn]] void throwOpenError(std::string_view what);

// "<refused>: <why>.": an answer or an argument the run refuses before any file exists, such as
// "Numar refuzat" or "Grupa refuzata".
[[noreturn]] void throwRefusal(std::string_view refused, std::string_view why);

// "Eroare interna: <what>.": the program's own parts do not fit each other (a layout and its
// items, a pass and its counts). No input should ever raise it.
[[noreturn]] void throwInternalError(std::string_view what);

// The most bytes of a found value that a message shows.
inline constexpr std::size_t kQuotedBytes = 40;

// Quotes a found value for a message: 'abc', with control bytes shown as '?' and a value
// longer than `shownBytes` cut after them ("..."), so that a binary file never floods the
// console.
std::string quoted(std::string_view found, std::size_t shownBytes = kQuotedBytes);

}  // namespace alocare::text
