"""An independent reference of the allocation, written from the rules of the draw alone.

It knows the generator (two multiplicative congruential components stepped by Schrage's
method and combined by subtraction), the folding of a seed into its component's range, the
single-precision mapping of a real onto a problem number, the removal of repeats, the split of a
group into up to three passes, and the lines of the report that follow from the draw: the rows,
the unallocated problems and the duplicate sections.

Every real of the allocation is a single-precision value; here it is held exactly, as an integer
count of 2^-31 (every real the generator yields and every product the mapping rounds is a whole
multiple of 2^-31). Rounding to single precision is done on these integers, to nearest with ties
to even, so no floating-point unit takes part in the result.

Standard library only.
"""

import bisect
import heapq

INT32_MIN = -(2 ** 31)
INT32_MAX = 2 ** 31 - 1

MODULUS_1, MULTIPLIER_1, QUOTIENT_1, REMAINDER_1 = 2147483563, 40014, 53668, 12211
MODULUS_2, MULTIPLIER_2, QUOTIENT_2, REMAINDER_2 = 2147483399, 40692, 52774, 3791
HALF = 2 ** 30  # one half, counted in 2^-31
ONE = 2 ** 31   # one, counted in 2^-31


def single_precision(value):
    """The positive integer `value` rounded to 24 significant bits, to nearest, ties to even.

    A real held as `value` × 2^-31 with `value` below 2^62 is in the normal range of single
    precision, so its rounding is the rounding of the integer to 24 significant bits."""
    bits = value.bit_length()
    if bits <= 24:
        return value
    shift = bits - 24
    kept = value >> shift
    rest = value - (kept << shift)
    half = 1 << (shift - 1)
    if rest > half or (rest == half and kept & 1):
        kept += 1
    return kept << shift


def fold(value, top):
    """A seed as the generator takes it: its 32 bits read unsigned, then ((v - 1) mod top) + 1."""
    unsigned = value % 2 ** 32
    return (unsigned - 1) % top + 1


def fold_seeds(pair):
    return fold(pair[0], MODULUS_1 - 1), fold(pair[1], MODULUS_2 - 1)


class Generator:
    """The generator's seed pair and its steps."""

    def __init__(self, pair):
        self.seed1, self.seed2 = fold_seeds(pair)

    def pair(self):
        return self.seed1, self.seed2

    def step(self):
        """The next real, as its count of 2^-31 after rounding to single precision."""
        s1 = self.seed1
        k = s1 // QUOTIENT_1
        s1 = MULTIPLIER_1 * (s1 - k * QUOTIENT_1) - k * REMAINDER_1
        if s1 < 0:
            s1 += MODULUS_1
        s2 = self.seed2
        k = s2 // QUOTIENT_2
        s2 = MULTIPLIER_2 * (s2 - k * QUOTIENT_2) - k * REMAINDER_2
        if s2 < 0:
            s2 += MODULUS_2
        self.seed1, self.seed2 = s1, s2
        z = s1 - s2
        if z <= 0:
            z += MODULUS_1 - 1
        return single_precision(z)


def problem_of(real, size, first, last):
    """The problem number of one real (a count of 2^-31) in a pass of `size` students."""
    product = single_precision(real * size)
    k = (product + HALF) // ONE  # halves go up
    problem = first + k
    if problem > last:
        problem -= last - first
    if problem > last:
        problem = first
    return problem


def draw_pass(pair, size, first, last):
    """One pass from the seed pair `pair`: (kept pair, reals, problems, redraws).

    `reals` holds the real of each position, `redraws` for each position the reals that replaced
    its number, in order; `problems` the final numbers."""
    generator = Generator(pair)
    kept = generator.pair()
    reals = [generator.step() for _ in range(max(size, 0))]
    problems = [problem_of(real, size, first, last) for real in reals]
    redraws = [[] for _ in reals]

    def redraw(position):
        real = generator.step()
        redraws[position].append(real)
        return problem_of(real, size, first, last)

    remove_repeats(problems, redraw)
    return kept, reals, problems, redraws


def remove_repeats(problems, redraw):
    """Removes repeats as the rule scans for them, without scanning every pair each time.

    The rule: find the first pair (i, j), i < j, in the order i ascending then j ascending, with
    equal numbers; replace the number at j by `redraw(j)`; begin again. That first pair has as i
    the smallest first position of the numbers that occur more than once, and as j the second
    position of that number. So: every number's positions in order, and a heap of the numbers
    that occur more than once by their first position (entries that no longer hold are dropped
    when they come to the top)."""
    positions = {}
    for index, number in enumerate(problems):
        positions.setdefault(number, []).append(index)
    repeated = [(found[0], number) for number, found in positions.items() if len(found) > 1]
    heapq.heapify(repeated)
    while repeated:
        first_position, number = repeated[0]
        found = positions[number]
        if len(found) < 2 or found[0] != first_position:
            heapq.heappop(repeated)
            continue
        later = found.pop(1)
        replacement = redraw(later)
        problems[later] = replacement
        others = positions.setdefault(replacement, [])
        bisect.insort(others, later)
        if len(others) > 1:
            heapq.heappush(repeated, (others[0], replacement))


def remove_repeats_by_scanning(problems, redraw):
    """The rule read literally (for the self-check of remove_repeats on small passes)."""
    count = len(problems)
    while True:
        for i in range(count - 1):
            for j in range(i + 1, count):
                if problems[i] == problems[j]:
                    problems[j] = redraw(j)
                    break
            else:
                continue
            break
        else:
            return


def pass_sizes(students, problems):
    if students <= problems:
        return [students, 0, 0]
    if students <= 2 * problems:
        return [problems, students - problems, 0]
    return [problems, problems, students - 2 * problems]


class Allocation:
    """A whole run's allocation: passes drawn from the seed pairs given, one per pass that runs."""

    def __init__(self, students, first, last, seed_pairs):
        self.students, self.first, self.last = students, first, last
        self.problem_count = last - first + 1
        self.sizes = pass_sizes(students, self.problem_count)
        self.passes = []  # (kept pair, reals, problems, redraws, first student) per pass run
        student = 1
        for number, size in enumerate(self.sizes):
            if number > 0 and size <= 0:
                break
            if number >= len(seed_pairs):
                raise ValueError("the seed file holds fewer seed groups than the run has passes")
            kept, reals, problems, redraws = draw_pass(seed_pairs[number], size, first, last)
            self.passes.append((kept, reals, problems, redraws, student))
            student += max(size, 0)

    def rows(self):
        """(student number, problem number) of every row, in order."""
        rows = []
        for _, _, problems, _, start in self.passes:
            rows.extend((start + index, problem) for index, problem in enumerate(problems))
        return rows

    def kept_pairs(self):
        return [entry[0] for entry in self.passes]

    def unallocated(self):
        """The numbers of the range that no pass-1 row received (None when no list is written)."""
        if self.students >= self.problem_count:
            return None
        taken = set(self.passes[0][2])
        return [p for p in range(self.first, self.last + 1) if p not in taken]

    def duplicate_sections(self):
        """For each pair of consecutive passes that ran: the rows (earlier, later, problem)."""
        sections = []
        for earlier, later in zip(self.passes, self.passes[1:]):
            rows = []
            for i, problem in enumerate(earlier[2]):
                for j, other in enumerate(later[2]):
                    if problem == other:
                        rows.append((earlier[4] + i, later[4] + j, problem))
            sections.append(rows)
        return sections

    def trace(self, student):
        """The explanation of one student's draw, as `--verify --student` gives it."""
        for number, (kept, reals, problems, redraws, start) in enumerate(self.passes, start=1):
            if start <= student < start + len(problems):
                position = student - start
                size = len(problems)
                lines = [
                    f"Studentul {student}: trecerea {number}"
                    f" (studentii {start}-{start + size - 1}), pozitia {position + 1}.",
                    f"Trecerea a pornit de la perechea de seminte {kept[0]} {kept[1]}.",
                    f"Numarul real tras: {real_text(reals[position])}, adica problema "
                    f"{problem_of(reals[position], size, self.first, self.last)}.",
                ]
                for real in redraws[position]:
                    lines.append(f"Problema se repeta, tras din nou: {real_text(real)}, adica problema "
                                 f"{problem_of(real, size, self.first, self.last)}.")
                lines.append(f"Problema finala: {problems[position]}.")
                return lines
        raise ValueError(f"no student {student}")


def real_text(real):
    """A real (count of 2^-31) with 9 significant digits, the digits that name a single value."""
    return f"{real / ONE:.9g}"


# --- The report's lines ---------------------------------------------------------------------------

def integer_field(value, width):
    """An integer right-justified in `width` columns; asterisks when it does not fit."""
    text = str(value)
    return text.rjust(width) if len(text) <= width else "*" * width


def unallocated_lines(allocation):
    """The lines of the unallocated section, the two empty lines before its title included."""
    listed = allocation.unallocated()
    if listed is None:
        if allocation.students == allocation.problem_count:
            return ["", " Probleme ne-alocate: 0"]
        return []
    return ["", "", " Probleme ne-alocate",
            "".join(integer_field(p, 5) for p in listed),
            f" (Numar de probleme: {len(listed)})"]


def duplicate_lines(allocation):
    sections = allocation.duplicate_sections()
    if not sections:
        return []
    lines = ["", "", " Probleme dublate", " Nr_crt".ljust(12) + "Numar_Problema_Examen", ""]
    for number, rows in enumerate(sections):
        if number > 0:
            lines.append("")
        lines.extend(integer_field(i, 4) + integer_field(j, 4) + ":" + integer_field(p, 4)
                     for i, j, p in rows)
        lines.append(f" (Numar de probleme dublate: {len(rows)})")
    return lines


def row_line_without_names(student, problem):
    return integer_field(student, 4).ljust(9) + integer_field(problem, 3)


def report_without_names(allocation, group, exam, set_number, date_line, note=None):
    """The whole report of a manual entry (no names), its lines without line ends."""
    set_text = str(set_number)  # whole, however many columns it needs
    lines = [
        " Grupa: " + group,
        " Numar de Studenti:" + integer_field(allocation.students, 4),
        "",
        f" Problema de Examen Nr.: {exam}",
        "",
        " Set de Probleme: #" + set_text,
        f" Numere Probleme: {allocation.first}-{allocation.last}  ({allocation.problem_count} probleme)",
        "",
        " Nr_crt".ljust(10) + "Numar_Problema_Examen",
        "",
    ]
    rows = allocation.rows()
    first_rows = len(allocation.passes[0][2])
    lines.extend(row_line_without_names(s, p) for s, p in rows[:first_rows])
    lines.extend(unallocated_lines(allocation))
    lines.extend(row_line_without_names(s, p) for s, p in rows[first_rows:])
    lines.extend(duplicate_lines(allocation))
    lines.extend(["", date_line])
    if note is not None:
        lines.extend(["", f' [Re-alocare, cu: "{note}"]'])
    return lines


def seed_file_lines(pairs):
    lines = []
    for number, (seed1, seed2) in enumerate(pairs, start=1):
        lines.append(f" seed_{number}:")
        lines.append(f"{seed1:12d}{seed2:12d}")
    return lines
