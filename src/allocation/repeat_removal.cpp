#include "allocation/repeat_removal.h"

#include <algorithm>
#include <bit>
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
//   among the values that occur twice or more;
// - the first j for that i is the value's second occurrence.
//
// So each value keeps its positions in a list in ascending order (`head`, `next`), and the
// first occurrences of the values that occur twice or more are kept in a set of positions
// that finds its smallest member in a few word operations. A redraw unlinks the second
// occurrence, links the position into its new value's list, which is short (the n numbers
// spread over at most n + 1 values), and updates the set for the two values it touched.

namespace {

constexpr std::int32_t kNone = -1;

struct Occurrences {
  std::vector<std::int32_t> head;  // per value (number - first): its first position, or kNone
  std::vector<std::int32_t> next;  // per position: the next position of its value, or kNone
};

// A set of positions as a tree of 64-bit words: level 0 holds one bit per position, and each
// higher level one bit per word of the level below that is not zero. The top level is one
// word, so the smallest member is found by one count of trailing zeros per level.
struct PositionSet {
  std::vector<std::vector<std::uint64_t>> levels;
};

constexpr std::size_t kWordBits = 64;

PositionSet makePositionSet(std::size_t size) {
  PositionSet set;
  do {
    size = (size + kWordBits - 1) / kWordBits;
    set.levels.emplace_back(size, 0);
  } while (size > 1);
  return set;
}

void insert(PositionSet& set, std::size_t position) {
  for (auto& level : set.levels) {
    std::uint64_t& word = level[position / kWordBits];
    const bool wasEmpty = word == 0;
    word |= std::uint64_t{1} << (position % kWordBits);
    if (!wasEmpty) return;
    position /= kWordBits;
  }
}

void erase(PositionSet& set, std::size_t position) {
  for (auto& level : set.levels) {
    std::uint64_t& word = level[position / kWordBits];
    word &= ~(std::uint64_t{1} << (position % kWordBits));
    if (word != 0) return;
    position /= kWordBits;
  }
}

// The smallest member, or kNone when the set is empty.
std::int32_t smallest(const PositionSet& set) {
  if (set.levels.back()[0] == 0) return kNone;
  std::size_t index = 0;
  for (auto level = set.levels.rbegin(); level != set.levels.rend(); ++level) {
    index = index * kWordBits + static_cast<std::size_t>(std::countr_zero((*level)[index]));
  }
  return static_cast<std::int32_t>(index);
}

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

  auto repeats = [&](std::int32_t position) {
    return occurrences.next[static_cast<std::size_t>(position)] != kNone;
  };

  PositionSet firsts = makePositionSet(numbers.size());
  for (const std::int32_t head : occurrences.head) {
    if (head != kNone && repeats(head)) insert(firsts, static_cast<std::size_t>(head));
  }

  std::int32_t draws = 0;
  for (std::int32_t first = smallest(firsts); first != kNone; first = smallest(firsts)) {
    // The scan's pair is (first, second): unlink the second occurrence and redraw it.
    const std::int32_t second = occurrences.next[static_cast<std::size_t>(first)];
    occurrences.next[static_cast<std::size_t>(first)] =
        occurrences.next[static_cast<std::size_t>(second)];
    if (!repeats(first)) erase(firsts, static_cast<std::size_t>(first));

    const float real = drawUniform();
    const std::int32_t number = mapToProblem(real, passSize, range);
    ++draws;
    if (redraws != nullptr) redraws->push_back({second, real, number});
    numbers[static_cast<std::size_t>(second)] = number;

    const std::int32_t slot = slotOf(number);
    const std::int32_t oldHead = occurrences.head[static_cast<std::size_t>(slot)];
    link(occurrences, slot, second);
    const std::int32_t newHead = occurrences.head[static_cast<std::size_t>(slot)];
    // The new value's first occurrence may have moved to `second`, and it may repeat now.
    if (newHead != oldHead && oldHead != kNone) erase(firsts, static_cast<std::size_t>(oldHead));
    if (repeats(newHead)) insert(firsts, static_cast<std::size_t>(newHead));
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
