#include "allocation/repeat_removal.h"

#include <algorithm>
#include <functional>
#include <queue>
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
// first occurrences of the values that occur twice or more sit in a min-heap. The heap is
// cleaned lazily: an entry is acted on only when its position is still the first occurrence
// of a value that still occurs twice, and every position that becomes one is pushed. A redraw
// unlinks the second occurrence and links the position into its new value's list, which is
// short (the n numbers spread over at most n + 1 values).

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

}  // namespace

std::int32_t removeRepeats(ProblemRange range, std::span<std::int32_t> numbers) {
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

  auto isRepeatedFirst = [&](std::int32_t position) {
    const std::int32_t slot = slotOf(numbers[static_cast<std::size_t>(position)]);
    return occurrences.head[static_cast<std::size_t>(slot)] == position &&
           occurrences.next[static_cast<std::size_t>(position)] != kNone;
  };

  std::priority_queue<std::int32_t, std::vector<std::int32_t>, std::greater<>> firsts;
  for (std::int32_t position = 0; position < passSize; ++position) {
    if (isRepeatedFirst(position)) firsts.push(position);
  }

  std::int32_t draws = 0;
  while (!firsts.empty()) {
    const std::int32_t first = firsts.top();
    if (!isRepeatedFirst(first)) {
      firsts.pop();
      continue;
    }
    // The scan's pair is (first, second): unlink the second occurrence and redraw it.
    const std::int32_t second = occurrences.next[static_cast<std::size_t>(first)];
    occurrences.next[static_cast<std::size_t>(first)] =
        occurrences.next[static_cast<std::size_t>(second)];
    const std::int32_t number = mapToProblem(drawUniform(), passSize, range);
    ++draws;
    numbers[static_cast<std::size_t>(second)] = number;

    const std::int32_t slot = slotOf(number);
    const std::int32_t oldHead = occurrences.head[static_cast<std::size_t>(slot)];
    const bool wasRepeated =
        oldHead != kNone && occurrences.next[static_cast<std::size_t>(oldHead)] != kNone;
    link(occurrences, slot, second);
    const std::int32_t newHead = occurrences.head[static_cast<std::size_t>(slot)];
    // A value that has just become repeated, or a repeated one with a new first occurrence,
    // brings a first occurrence the heap does not hold yet.
    if (occurrences.next[static_cast<std::size_t>(newHead)] != kNone &&
        (!wasRepeated || newHead != oldHead)) {
      firsts.push(newHead);
    }
  }
  return draws;
}

}  // namespace alocare::allocation
