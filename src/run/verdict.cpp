/*
 * Turns a Verification into the text that the verify command prints. When no line differs, the
 * text is one line with the student and pass counts, plus the seed file's name on a re-allocation.
 * Otherwise it gives the count of differing lines, then at most shownLines of them as expected and
 * found pairs, then a note of how many were left out.
 */
#include "run/verdict.h"

#include <algorithm>
#include <string_view>

#include "text/channel.h"
#include "text/lines.h"

namespace alocare::run {

namespace {

// A record for the verdict: its text in quotes, control bytes as '?', and a line end other
// than CR LF named.
std::string shown(std::string_view record) {
  const std::string_view text = text::withoutLineEnd(record);
  std::string result = text::quoted(text, text.size());
  const std::string_view end = record.substr(text.size());
  // A CR LF end adds nothing; each other end is named, so a difference that lies only in the line
  // end can still be seen.
  if (end == "\n") result += " (linia se termina in LF, nu in CR LF)";
  if (end == "\r") result += " (linia se termina in CR, nu in CR LF)";
  if (end.empty()) result += " (fara sfarsit de linie)";
  return result;
}

std::string counted(std::int32_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::int32_t passCount(const RunState& run) {
  // Pass 1 always counts, even for 0 students; passes 2 and 3 count only when they held students.
  return 1 + (run.passes[1].count > 0 ? 1 : 0) + (run.passes[2].count > 0 ? 1 : 0);
}

}  // namespace

std::string verdictText(const Verification& verification, std::size_t shownLines) {
  const std::string files = text::fileDisplayName(verification.resultFile) +
                            " si semintele din '" + verification.seedFile + "'";
  if (verification.differences.empty()) {
    std::string line = "Corect: " + files + " dau acelasi raport, octet cu octet (data aparte): " +
                       counted(verification.run.studentCount, "rand", "randuri") + ", " +
                       counted(passCount(verification.run), "trecere", "treceri");
    if (verification.report.isReallocation) {
      line += "; re-alocare, cu '" + verification.report.noteSeedFileName + "'";
    }
    return line + ".\n";
  }
  const auto count = static_cast<std::int32_t>(verification.differences.size());
  std::string text = "Diferit: " + files + " nu dau acelasi raport: " +
                     counted(count, "linie diferita", "linii diferite") + ".\n";
  // Caps the listed lines; the rest are only counted, below.
  const std::size_t shownCount = std::min(shownLines, verification.differences.size());
  for (std::size_t i = 0; i < shownCount; ++i) {
    const LineDifference& difference = verification.differences[i];
    text += "  linia " + std::to_string(difference.line) + ": se astepta " +
            (difference.expectedMissing        ? "sfarsitul fisierului"
             : !difference.expectedShape.empty() ? difference.expectedShape
                                                 : shown(difference.expected)) +
            "\n" + std::string(10 + std::to_string(difference.line).size(), ' ') +
            "s-a gasit  " +
            (difference.foundMissing ? "sfarsitul fisierului" : shown(difference.found)) + "\n";
  }
  // For example, 25 differences with 10 shown end with a note of 15 more.
  if (verification.differences.size() > shownCount) {
    text += "  ... si inca " +
            counted(static_cast<std::int32_t>(verification.differences.size() - shownCount),
                    "linie diferita", "linii diferite") +
            ".\n";
  }
  return text;
}

}  // namespace alocare::run
