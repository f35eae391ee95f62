#include "allocation/repeat_removal.h"

#include <algorithm>
#include <vector>

#include "allocation/generator.h"
#include "allocation/problem_mapping.h"

namespace alocare::allocation {

// The plain scan restarts at (1, 2) after every redraw and compares pairs until it meets two
// equal numbers: a full pass of 1000 problems needs thousands of redraws and billions of
// comparisons. Which pair it finds depends only on where each value occurs:
//
// - the first i of the scan with a later equal number is the first occurrence of its value
//   (an earlier occurrence would itself be such an i), so it is the smallest first occurrence
//   among the values that occur twice or more; call it the leader;
// - the first j for that i is the value's second occurrence, which is redrawn.
//
// So each value keeps its positions in a list in ascending order (`head`, `next`), and the
// leader is found by walking forward. The walk never has to step back, for only the redrawn
// position j changes its value, and j lies after the leader: a position p before the leader
// starts to lead again only when j takes p's value, which then occurred at p alone (else p
// would have led already). The scan then finds (p, j) at once and redraws j again, and so does
// the loop below, before anything else changes. Every other redraw leaves the positions before
// the leader as they were, so the leader stays where it is or lies further on.

namespace {

constexpr std::int32_t kNone = -1;

struct Occurrences {
  std::vector<std::int32_t> head;  // per value (number - first): its first position, or kNone
  std::vector<std::int32_t> next;  // per position: the next position of its value, or kNone
};

// Links `position` into the ascending list of `slot`.
void link(Occurrences& occurrences, std::int32_t slot, std::int32_t position) {
  auto& head = occurrences.head[static_cast<std::size_t>(slot)];
  auto& next = occurrences.next;
  if (head == kNone || head > position) {
    next[static_cast<std::size_t>(position)] = head;
    head = position;
    return;
  }
  std::int32_t at = head;
  while (next[static_cast<std::size_t>(at)] != kNone &&
         next[static_cast<std::size_t>(at)] < position) {
    at = next[static_cast<std::size_t>(at)];
  }
  next[static_cast<std::size_t>(position)] = next[static_cast<std::size_t>(at)];
  next[static_cast<std::size_t>(at)] = position;
}

// The removal; every redraw is appended to `redraws` when it is not null.
std::int32_t removeRepeatsRecording(ProblemRange range, std::span<std::int32_t> numbers,
                                    std::vector<Redraw>* redraws) {
  const auto passSize = static_cast<std::int32_t>(numbers.size());
  if (passSize < 2) return 0;
  // The mapping reaches at most first .. first + passSize.
  const std::int64_t valueCount = std::min<std::int64_t>(problemCount(range), passSize + 1);
  auto slotOf = [&](std::int32_t number) {
    return static_cast<std::int32_t>(std::int64_t{number} - range.first);
  };

  Occurrences occurrences{std::vector<std::int32_t>(static_cast<std::size_t>(valueCount), kNone),
                          std::vector<std::int32_t>(numbers.size(), kNone)};
  // Linking from the back puts each list in ascending order.
  for (std::int32_t position = passSize - 1; position >= 0; --position) {
    const std::int32_t slot = slotOf(numbers[static_cast<std::size_t>(position)]);
    auto& head = occurrences.head[static_cast<std::size_t>(slot)];
    occurrences.next[static_cast<std::size_t>(position)] = head;
    head = position;
  }
  auto headOf = [&](std::int32_t number) {
    return occurrences.head[static_cast<std::size_t>(slotOf(number))];
  };
  // A position leads when it is its value's first occurrence and the value occurs again.
  auto leads = [&](std::int32_t position) {
    const std::int32_t number = numbers[static_cast<std::size_t>(position)];
    return headOf(number) == position &&
           occurrences.next[static_cast<std::size_t>(position)] != kNone;
  };

  std::int32_t draws = 0;
  std::int32_t leader = 0;
  while (true) {
    while (leader < passSize && !leads(leader)) ++leader;
    if (leader == passSize) break;
    // The scan's pair is (leader, second): unlink the second occurrence and redraw it, again
    // while the new number's only occurrence lies before the leader (see above).
    const std::int32_t second = occurrences.next[static_cast<std::size_t>(leader)];
    occurrences.next[static_cast<std::size_t>(leader)] =
        occurrences.next[static_cast<std::size_t>(second)];
    std::int32_t number;
    std::int32_t firstOccurrence;
    do {
      const float real = drawUniform();
      number = mapToProblem(real, passSize, range);
      ++draws;
      if (redraws != nullptr) redraws->push_back({second, real, number});
      firstOccurrence = headOf(number);
    } while (firstOccurrence != kNone && firstOccurrence < leader);
    numbers[static_cast<std::size_t>(second)] = number;
    link(occurrences, slotOf(number), second);
  }
  return draws;
}

}  // namespace

std::int32_t removeRepeats(ProblemRange range, std::span<std::int32_t> numbers) {
  return removeRepeatsRecording(range, numbers, nullptr);
}

std::int32_t removeRepeats(ProblemRange range, std::span<std::int32_t> numbers,
                           std::vector<Redraw>& redraws) {
  return removeRepeatsRecording(range, numbers, &redraws);
}

}  // namespace alocare::allocation
