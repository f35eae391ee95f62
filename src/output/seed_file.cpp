#include "output/seed_file.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "allocation/generator.h"
#include "output/file_names.h"
#include "output/first_free_file.h"
#include "shell/files.h"
#include "shell/interruption.h"
#include "text/error_stop.h"
#include "text/failure_reason.h"
#include "text/fixed_text.h"
#include "text/layout.h"
#include "text/record_io.h"

namespace alocare::output {

namespace {

constexpr std::array<const char*, 3> kGroupLabels = {" seed_1:", " seed_2:", " seed_3:"};

// How many temporary names are tried (".tmp", ".tmp1" ... ".tmp99") before giving up: left
// over only by runs that were cut off, so a handful is already unusual.
constexpr std::int32_t kTemporaryNameTries = 100;

[[noreturn]] void stopOnFile(const std::string& name, std::string_view what) {
  text::throwOutputError({text::fileDisplayName(name), 0}, what);
}

// Removes the temporary seed file unless it has taken the seed file's name, so that an error
// stop on the way leaves no half-written file behind. The channel that holds the file is
// emptied first, since an open file cannot be removed on every platform. Never throws.
class TemporaryFileGuard {
 public:
  TemporaryFileGuard(std::string name, text::Channel& channel)
      : name_(std::move(name)), channel_(channel) {}
  TemporaryFileGuard(const TemporaryFileGuard&) = delete;
  TemporaryFileGuard& operator=(const TemporaryFileGuard&) = delete;
  ~TemporaryFileGuard() {
    if (renamed_) return;
    channel_ = text::Channel{};  // closes the file as it stands, ignoring failures
    shell::removeFile(name_);
  }

  const std::string& name() const { return name_; }
  void markRenamed() { renamed_ = true; }

 private:
  std::string name_;
  text::Channel& channel_;
  bool renamed_ = false;
};

// Creates a temporary file next to the seed file at `seedPath` under the first free name and
// attaches it to `channel` for writing. Returns its path. The channel's messages name the seed
// file, `seedName`: the teacher knows that name, and an error stop takes the temporary file
// away.
std::string createTemporaryFile(const std::string& seedPath, const std::string& seedName,
                                text::Channel& channel) {
  const std::optional<NewFile> created = createFirstFreeFile(
      kTemporaryNameTries,
      [&](std::int32_t attempt) { return temporaryFileNameOf(seedPath, attempt); }, "seed",
      seedName);
  if (!created) {
    text::throwCreateError("seed", seedName,
                     "numele temporare '" + temporaryFileNameOf(seedName, 0) + "' pana la '" +
                         temporaryFileNameOf(seedName, kTemporaryNameTries - 1) +
                         "' sunt toate ocupate");
  }
  text::attachFile(channel, created->file, created->name, true);
  text::nameInMessages(channel, seedName);
  return created->name;
}

// Writes what is buffered for `channel` and forces it onto the disk.
void flushToDisk(text::Channel& channel) {
  text::flush(channel);
  errno = 0;
  if (!shell::syncFile(channel.outputStream())) {
    text::throwOutputError({channel.name(), 0},
                           text::withReason("scrierea pe disc a esuat", errno,
                                            text::FileAction::kCreatingOrWriting));
  }
}

// The seed groups, records ended by CR LF: one group per pass that ran, in pass order (group 1
// always, group 2 when pass 2 ran, group 3 when pass 3 ran). A group is its label
// record ' seed_k:' and its value record, the pair in two fields of 12 columns: 36 bytes per
// group with the line ends. A re-allocation reads each group as one list-directed text value
// (the label, not checked) and two list-directed integers, so the k-th pair belongs to pass k
// whatever its label says.
void writeSeedGroups(const allocation::Passes& passes, text::Channel& channel) {
  for (std::size_t pass = 0; pass < passes.size(); ++pass) {
    if (pass > 0 && passes[pass].count <= 0) continue;
    const allocation::SeedSet& pair = passes[pass].seeds;
    text::write(channel, text::layout("(A)"), {kGroupLabels[pass]});
    text::write(channel, text::layout("({seed count}I)"), {pair[0], pair[1]},
                {allocation::kSeedSize});
  }
}

}  // namespace

void writeSeedFileAndClose(const WritableRunRecords& run, text::Channels& io) {
  const std::string seedName = seedFileNameFor(run.names);
  const std::string seedPath = seedFilePathOf(run.names);
  text::assign(run.names.seedFileName, seedName);

  // The report goes to the disk first: a result file that cannot be written whole (a full
  // disk shows only when the buffer is written) stops the run before a seed file exists for it
  // and before it is marked read-only.
  flushToDisk(io.file1);

  // The chosen seed file of a re-allocation has given all its groups; it is closed before
  // its name may be replaced (it can be the very file rewritten here).
  text::close(io.file2);
  TemporaryFileGuard temporary(createTemporaryFile(seedPath, seedName, io.file2), io.file2);
  writeSeedGroups(run.passes, io.file2);
  flushToDisk(io.file2);
  text::close(io.file2);
  errno = 0;
  if (!shell::replaceFile(temporary.name(), seedPath)) {
    // The temporary file is gone once the stop has passed: the message names the seed file.
    stopOnFile(seedName, text::withReason("nu poate fi scris", errno,
                                          text::FileAction::kCreatingOrWriting));
  }
  temporary.markRenamed();
  // The seed file that replays the report is in place: the result file stays from here on.
  shell::keepUnfinishedFile();

  // Marked while still open: the mark governs later opens of the name, not the stream this
  // process already holds, which still flushes and closes normally. The path reaches the file
  // whatever folder is current now.
  shell::markReadOnly(resultFilePathOf(run.names));
  flushToDisk(io.file1);
  text::close(io.file1);
}

}  // namespace alocare::output
