// A run at its last step, for the tests of the seed file and the closing of the output files:
// the result file created in a temporary folder made the current one, open on channel 1 with
// one record in it, one pass of three students drawn from (12345, 67890).
#pragma once

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "run/run_state.h"
#include "support/temp_folder.h"
#include "text/channel.h"
#include "text/fixed_text.h"
#include "text/layout.h"
#include "text/record_io.h"

namespace alocare::testing {

// The seed file is created in the current folder: each test runs in a folder of its own and
// goes back where it was afterwards.
class CurrentFolder {
 public:
  explicit CurrentFolder(const std::filesystem::path& folder)
      : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~CurrentFolder() { std::filesystem::current_path(previous_); }
  CurrentFolder(const CurrentFolder&) = delete;
  CurrentFolder& operator=(const CurrentFolder&) = delete;

 private:
  std::filesystem::path previous_;
};

struct ClosingRun {
  static constexpr const char* kResultName = "Probleme Examen Nr_1 (1-5) Grupa 5.rez";
  static constexpr const char* kSeedName = "Seed_1 (1-5) Grupa 5.dat";

  TempFolder folder;
  CurrentFolder here{folder.path};
  text::Channels io;  // after `here`: its files are closed before the folder is left
  run::RunState run;

  // With `resultStream` the report goes there instead (a stream that fails, say), and the
  // result file is left empty, as its create left it.
  explicit ClosingRun(std::FILE* resultStream = nullptr) {
    text::storeCString(run.resultFileName.span(), kResultName);
    text::assign(run.rangeText, "1-5");
    run.rangeTextLength = 3;
    run.examDigit.chars[0] = '1';
    if (resultStream != nullptr) folder.write(kResultName, "");
    std::FILE* const result =
        resultStream != nullptr ? resultStream : std::fopen(kResultName, "wb");
    text::attachFile(io.file1, result, kResultName, true);
    text::write(io.file1, text::layout("(A)"), {" Grupa: 5"});
    run.pass1Count = 3;
    run.seeds1 = {12345, 67890};
    run.seeds2 = {2, 2};  // set, but passes 2 and 3 did not run: no group for them
    run.seeds3 = {3, 3};
  }

  // The names in the folder, sorted.
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

}  // namespace alocare::testing
