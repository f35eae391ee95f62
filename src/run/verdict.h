// The verdict of --verify, in words: whether the result file is what its seeds produce, and
// where it differs.
#pragma once

#include <cstddef>
#include <string>

#include "run/verify_replay.h"

namespace alocare::run {

// The verdict: on a match one line naming both files and what was checked; otherwise a line
// that says so and, for at most `shownLines` differences, the line number, the expected and
// the found text. Lines end in '\n'.
std::string verdictText(const Verification& verification, std::size_t shownLines);

}  // namespace alocare::run
