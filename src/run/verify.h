// The command line of the check of a published allocation,
// `alocare --verify REZ [DAT] [--student N]`: the replay and comparison (verify_replay.h), the
// verdict (verdict.h) and the account of one student's draw (student_trace.h), with the exit
// statuses they end in.
#pragma once

#include <cstdio>
#include <span>

namespace alocare::run {

// Exit statuses of --verify (2, a wrong command line, is kUsageStatus).
inline constexpr int kVerifyMatchStatus = 0;       // the file is what its seeds produce
inline constexpr int kVerifyMismatchStatus = 3;    // it differs
inline constexpr int kVerifyUnreadableStatus = 4;  // a file cannot be read, or is no such file

// The command: `args` are the arguments after --verify (REZ [DAT] [--student N]). Writes the
// verdict (and the explanation) to `out`, a wrong command line to `err`, and returns
// kVerifyMatchStatus, kVerifyMismatchStatus or kUsageStatus. Throws ErrorStop as
// verifyResultFile does; main ends with kVerifyUnreadableStatus then.
int runVerifyCommand(std::span<char* const> args, std::FILE* out, std::FILE* err);

}  // namespace alocare::run
