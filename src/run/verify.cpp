#include "run/verify.h"

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "run/student_trace.h"
#include "run/verdict.h"
#include "run/verify_replay.h"
#include "shell/shell.h"
#include "text/channel.h"
#include "text/error_stop.h"
#include "text/numbers.h"

namespace alocare::run {

namespace {

constexpr const char* kStudentOption = "--student";
constexpr const char* kUsageHint = " (vezi alocare --help)";

// A student's number: digits alone (no sign), from 1 on, within 32 bits.
bool parseStudent(std::string_view digits, std::int32_t& student) {
  if (digits.empty() || !text::isDigit(digits[0])) return false;
  const text::ParsedInteger parsed = text::parseInteger(digits);
  if (parsed.error != text::NumberError::kNone || parsed.value < 1) return false;
  student = parsed.value;
  return true;
}

}  // namespace

int runVerifyCommand(std::span<char* const> args, std::FILE* out, std::FILE* err) {
  std::vector<std::string> files;
  std::int32_t student = 0;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (std::strcmp(args[i], kStudentOption) == 0) {
      if (i + 1 >= args.size() || student != 0 || !parseStudent(args[i + 1], student)) {
        shell::writeText(err, std::string("alocare: --student cere un numar de student de la 1 in sus") +
                                  kUsageHint + "\n");
        return text::kUsageStatus;
      }
      ++i;
    } else if (files.size() < 2 && std::strncmp(args[i], "--", 2) != 0) {
      files.emplace_back(args[i]);
    } else {
      shell::writeText(err, std::string("alocare: argument necunoscut '") + args[i] + "'" +
                                kUsageHint + "\n");
      return text::kUsageStatus;
    }
  }
  if (files.empty()) {
    shell::writeText(err, std::string("alocare: --verify cere fisierul de rezultate") + kUsageHint +
                              "\n");
    return text::kUsageStatus;
  }
  const Verification verification =
      verifyResultFile(files[0], files.size() == 2 ? files[1] : std::string());
  if (student > verification.run.studentCount) {
    shell::writeText(err, "alocare: studentul " + std::to_string(student) + " nu exista: " +
                              text::fileDisplayName(files[0]) + " are " +
                              std::to_string(verification.run.studentCount) + " studenti" +
                              kUsageHint + "\n");
    return text::kUsageStatus;
  }
  constexpr std::size_t kShownDifferences = 5;
  shell::writeText(out, verdictText(verification, kShownDifferences));
  if (student > 0) shell::writeText(out, traceText(traceStudent(verification.run, student)));
  return verification.differences.empty() ? kVerifyMatchStatus : kVerifyMismatchStatus;
}

}  // namespace alocare::run
