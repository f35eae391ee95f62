// The creation of an output file under the first free name of a series (the result file's
// counters, the seed file's temporary names): an earlier file is never replaced, and a name
// that another program takes between the test and the create is passed over as well. Also the
// one text of the error stop on a file that cannot be created.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace alocare::output {

// A file just created, open for writing, and the name it was created under.
struct NewFile {
  std::string name;
  std::FILE* file = nullptr;
};

// Tries nameOf(0), nameOf(1) ... nameOf(tries - 1) in turn: a name that a file takes already
// is passed over, the first free one is created in one step that fails on an existing file
// (and passed over too when it does). Returns the new file, or nothing when every name is
// taken. A create that fails for another reason is text::throwCreateError(kind, shownName, the
// failure's reason); an empty shownName shows the name that was tried.
std::optional<NewFile> createFirstFreeFile(std::int32_t tries,
                                           const std::function<std::string(std::int32_t)>& nameOf,
                                           std::string_view kind, std::string_view shownName = {});

}  // namespace alocare::output
