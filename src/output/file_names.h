// The file-name rules of the run's two output files, as pure functions: the result file's name
// (what the file holds, with a counter that never replaces an earlier result), the seed file's
// name derived from it, the paths beside each other, the temporary name a seed file is written
// under, and the pieces read back from a result file's name. Creating the files is
// result_name.h's and seed_file.h's; --verify finds a result's seed file by these same rules.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "output/output_names.h"
#include "output/run_records.h"
#include "text/fixed_text.h"

namespace alocare::output {

// The counters a result file name may carry: the first name has none, the others 1 to 9.
inline constexpr std::int32_t kLastResultCounter = 9;

// Replaces every character that Windows refuses in a file name (< > : " / \ | ? * and bytes
// below 32) by '_', so that a group text can neither name another folder nor make a name that
// works on one system only. Other characters are kept.
std::string safeFileNameText(std::string_view text);

// The first name tried, as stored: "Probleme Examen Nr_<exam digit> (<range>) <group>.rez"
// ("... ) Grupa <group>.rez" after a manual entry), a NUL byte, then blanks. The name is
// UTF-8: a group text in code page 1250 is converted (text::asUtf8), one in UTF-8 kept. A
// group text whose letters take so many bytes that the name, with a counter, would pass 255
// bytes keeps the characters that fit (an ASCII group line of 80 columns always fits).
text::FixedText<260> firstResultFileName(const RunRecords& run);

// The result file name that carries `counter` (1 to 9): `firstName` (a first name as
// firstResultFileName makes it, up to its NUL byte or as a plain name) with "[counter]" right
// before its ".rez". Whatever dots and brackets the group text holds stay as they are.
std::string resultFileNameWithCounter(std::string_view firstName, std::int32_t counter);

// Returns the seed file's name of the result file named `resultName` (no directory): that
// name with "Probleme Examen Nr_" replaced by "Seed_" and ".rez" by ".dat", its counter
// included ("...[3].rez" goes with "Seed_...[3].dat"), so that every result file has a seed
// file of its own. The run names its seed file by this rule and the check of a result file
// finds it by the same. REQUIRES: resultName has the shape resultNameParts takes.
std::string seedFileNameOf(std::string_view resultName);

// The seed file's name of the run's result file (names.resultFileName): seedFileNameOf.
std::string seedFileNameFor(const OutputNames& names);

// The path of the run's result file: names.resultFilePath, or resultFileName (in the current
// folder) when no path was kept.
std::string resultFilePathOf(const OutputNames& names);

// The path of the run's seed file: seedFileNameFor in the folder of resultFilePathOf, beside
// the result file.
std::string seedFilePathOf(const OutputNames& names);

// The file name that ends `path`: what follows its last '/' or '\' (all of it without one).
std::string_view baseNameOf(std::string_view path);

// The path of the seed file of the result file at `resultPath`: seedFileNameOf its base name,
// in its folder. REQUIRES: that base name has the shape resultNameParts takes.
std::string seedFilePathBeside(std::string_view resultPath);

// The examination digit and the range text that a result file's name holds.
struct ResultNameParts {
  std::string examDigit;  // one character
  std::string rangeText;  // "1-30", as the name shows it
};

// Returns the parts of `fileName` (no directory) when it has the shape the program gives:
// "Probleme Examen Nr_" + one character + " (" + range text + ") " + anything + ".rez", the
// range text being two integers joined by '-'; nothing otherwise.
std::optional<ResultNameParts> resultNameParts(std::string_view fileName);

// The temporary name that the seed file at `seedPath` is written under before it takes its
// name: `seedPath` + ".tmp" for attempt 0, + ".tmp<attempt>" for the later attempts.
std::string temporaryFileNameOf(std::string_view seedPath, std::int32_t attempt);

}  // namespace alocare::output
