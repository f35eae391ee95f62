#!/usr/bin/env python3
"""The real program against the reference of allocation.py.

    check.py selftest
        the reference against the worked examples of the draw, and its removal of repeats
        against the rule read literally, on small passes
    check.py goldens DIR...
        every result file of a real draw found under the folders (a golden of a whole-program
        case, a pinned-clock run or a run of the portability comparison) against the reference:
        its rows, its unallocated and duplicate sections, and its seed file's groups
    check.py random PROGRAM --replay REPLAY [--cases N] [--seed S] [--jobs J]
        N random runs of the real program (re-allocations of a typed group from a seed file
        written here) compared with the reference byte for byte; and, for ranges whose text does
        not fit a result file's name (anywhere in the 32-bit range), which the program refuses,
        the same re-allocation by its own passes and report writer in-process (REPLAY,
        alocare_replay_report) compared with the reference byte for byte, with its account of
        single students

ALOCARE_EMULATOR, when set, is put before the programs. Exit status 0 when everything agrees.
"""

import argparse
import concurrent.futures
import os
import random
import re
import shlex
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import allocation as ref  # noqa: E402

DATE_LINE = re.compile(r"^ (\d{4}-\d{2}-\d{2}|YYYY-MM-DD)   (\d{2}:\d{2}:\d{2}|hh:mm:ss)$")


def lines_of(path):
    with open(path, "rb") as handle:
        data = handle.read()
    text = data.decode("utf-8", errors="surrogateescape")
    if text.endswith("\r\n"):
        text = text[:-2]
    return text.split("\r\n")


# --- self-check -------------------------------------------------------------------------------

def selftest():
    failures = []

    def expect(label, got, want):
        if got != want:
            failures.append(f"{label}: {got!r}, expected {want!r}")

    generator = ref.Generator((0, 0))
    expect("first reals from (0, 0)", [ref.real_text(generator.step()) for _ in range(3)],
           ["3.92086804e-07", "0.0254804417", "0.352516145"])
    generator = ref.Generator((1, 1))
    real = generator.step()
    expect("first step from (1, 1)", (generator.pair(), ref.real_text(real)),
           ((40014, 40692), "0.999999642"))
    expect("folding of (-1, -1)", ref.fold_seeds((-1, -1)), (171, 499))
    expect("folding of the moduli", ref.fold_seeds((2147483563, 2147483399)), (1, 1))
    expect("range 1-5, (12345, 67890)", ref.draw_pass((12345, 67890), 5, 1, 5)[2], [2, 5, 1, 4, 3])
    expect("range 1-10, n 4, (1, 1)", ref.draw_pass((1, 1), 4, 1, 10)[2], [5, 1, 4, 2])
    expect("u 2^-31", ref.problem_of(1, 10, 1, 10), 1)
    expect("u 1 - 2^-24, n 10", ref.problem_of(2 ** 31 - 2 ** 7, 10, 1, 10), 2)
    expect("x exactly 2.5", ref.problem_of(2 ** 30, 5, 0, 9), 3)
    seven = ref.Allocation(7, 1, 5, [(12345, 67890), (13579, 24680)])
    expect("7 students, range 1-5", (seven.rows(), seven.duplicate_sections()),
           ([(1, 2), (2, 5), (3, 1), (4, 4), (5, 3), (6, 3), (7, 2)], [[(1, 7, 2), (5, 6, 3)]]))
    four = ref.Allocation(4, 1, 10, [(1, 1)])
    expect("4 students, range 1-10: unallocated", four.unallocated(), [3, 6, 7, 8, 9, 10])

    # The removal of repeats against the rule read literally.
    chooser = random.Random(21)
    for _ in range(3000):
        size = chooser.randint(2, 9)
        span = chooser.randint(size, size + 3)
        start = [chooser.randrange(span) for _ in range(size)]
        script = [chooser.randrange(span) for _ in range(400)]
        results = []
        for remover in (ref.remove_repeats, ref.remove_repeats_by_scanning):
            numbers, log, feed = list(start), [], iter(script)

            def redraw(position, log=log, feed=feed):
                log.append(position)
                return next(feed)

            try:
                remover(numbers, redraw)
            except StopIteration:
                numbers = None
            results.append((numbers, log))
        if results[0] != results[1]:
            failures.append(f"removal of repeats of {start}: {results[0]} and {results[1]}")
            break
    for failure in failures:
        print("FAIL reference self-check:", failure)
    if not failures:
        print("ok reference self-check: worked examples and the removal of repeats")
    return 0 if not failures else 1


# --- golden result files ----------------------------------------------------------------------

def seed_groups(path):
    """The seed groups of a seed file the program wrote: (pair, ...), or None when not one."""
    lines = lines_of(path)
    pairs = []
    if len(lines) % 2:
        return None
    for number in range(len(lines) // 2):
        label, values = lines[2 * number], lines[2 * number + 1]
        if label != f" seed_{number + 1}:" or len(values) != 24:
            return None
        try:
            pairs.append((int(values[:12]), int(values[12:])))
        except ValueError:
            return None
    return pairs


def seed_file_of(rez):
    """The seed file beside a result file: named by the result's name with "Seed_" for
    "Probleme Examen Nr_" and ".dat" for ".rez"."""
    folder, name = os.path.split(rez)
    match = re.match(r"^Probleme Examen Nr_(.*)\.rez$", name)
    if not match:
        return None
    candidate = os.path.join(folder, f"Seed_{match.group(1)}.dat")
    return candidate if os.path.isfile(candidate) else None


def chosen_seed_file(rez, lines):
    """The seed file a re-allocation's note names, when it lies in the folder or in its Dat/."""
    match = re.match(r'^ \[Re-alocare, cu: "(.*)"\]$', lines[-1]) if lines else None
    if not match:
        return None
    folder = os.path.dirname(rez)
    for candidate in (os.path.join(folder, "Dat", match.group(1)), os.path.join(folder, match.group(1))):
        if os.path.isfile(candidate):
            return candidate
    return None


def read_by_position(path, passes):
    """The seed pairs a re-allocation reads, by position: for each pass one record taken as the
    label, then two integers over as many records as it takes (blanks or commas between them);
    the rest of the record of the second is passed over. None when they cannot be read so."""
    records = lines_of(path)
    pairs, at = [], 0
    for _ in range(passes):
        if at >= len(records):
            return None
        at += 1
        values = []
        while len(values) < 2:
            if at >= len(records):
                return None
            for token in re.split(r"[ ,]+", records[at].strip()):
                if token and len(values) < 2:
                    try:
                        values.append(int(token))
                    except ValueError:
                        return None
            at += 1
        pairs.append(tuple(values))
    return pairs


def named_row_agrees(line, student, problem):
    """A row with a name: the student (I4), the name from column 10, and the problem whole,
    right-justified in two columns at least, from column 46 over the name's last column, or
    from column 48 after a name of 36 or 37 columns (column 47 blank)."""
    problem_text = str(problem).rjust(2)
    start = len(line) - len(problem_text)
    if line[:4] != ref.integer_field(student, 4) or not line.endswith(problem_text):
        return False
    if start == 45:
        return len(line[9:45].rstrip()) <= 35
    if start == 47:
        return line[46] == " " and len(line[9:46].rstrip()) >= 36
    return False


def check_golden(rez, seed_file):
    """The complaints about one golden result file (empty when it agrees with the reference)."""
    lines = lines_of(rez)
    pairs = seed_groups(seed_file)
    if pairs is None:
        return [f"{seed_file}: not a seed file the program writes"]
    try:
        students = int(lines[1][len(" Numar de Studenti:"):])
        match = re.match(r"^ Numere Probleme: (-?\d+)-(-?\d+)  \((\d+) probleme\)$", lines[6])
        first, last = int(match.group(1)), int(match.group(2))
    except (IndexError, ValueError, AttributeError):
        return ["its header cannot be read"]
    try:
        run = ref.Allocation(students, first, last, pairs)
    except ValueError as error:
        return [str(error)]
    complaints = []
    if len(pairs) != len(run.passes):
        complaints.append(f"the seed file holds {len(pairs)} groups for {len(run.passes)} passes")
    named = "Nume Student" in lines[8]
    end = 10
    while end < len(lines) and lines[end] != "":
        end += 1
    rows = lines[10:end]
    wanted = run.rows()
    if len(rows) != len(wanted):
        complaints.append(f"{len(rows)} rows, the reference has {len(wanted)}")
    for line, (student, problem) in zip(rows, wanted):
        if named and not named_row_agrees(line, student, problem):
            complaints.append(f"row '{line}', the reference gives student {student} problem "
                              f"{problem}, written whole from column 46 (48 after a long name)")
            break
        if not named and line != ref.row_line_without_names(student, problem):
            complaints.append(f"row '{line}' is not laid out as '{ref.row_line_without_names(student, problem)}'")
            break
    chosen = chosen_seed_file(rez, lines)
    if chosen is not None:
        read = read_by_position(chosen, len(run.passes))
        if read is not None and [ref.fold_seeds(pair) for pair in read] != pairs:
            complaints.append(f"the seed file holds {pairs}, but the groups of "
                              f"{os.path.basename(chosen)} folded are "
                              f"{[ref.fold_seeds(pair) for pair in read]}")
    date = next((i for i in range(end, len(lines)) if DATE_LINE.match(lines[i])), None)
    if date is None:
        complaints.append("no date line")
        return complaints
    sections = lines[end:date - 1]
    wanted_sections = ref.unallocated_lines(run) + ref.duplicate_lines(run)
    if sections != wanted_sections:
        complaints.append("the unallocated and duplicate sections differ from the reference:")
        complaints.extend(f"  file      '{a}'" for a in sections[:12])
        complaints.extend(f"  reference '{a}'" for a in wanted_sections[:12])
    return complaints


def goldens(folders):
    checked, failed = 0, 0
    for top in folders:
        for folder, _, files in sorted(os.walk(top)):
            for name in sorted(files):
                if not name.endswith(".rez"):
                    continue
                rez = os.path.join(folder, name)
                # A result file that a case gives the program (or checks with --verify) was not
                # written by the run.
                given = rez.replace(os.sep + "expected" + os.sep + "files" + os.sep,
                                    os.sep + "given" + os.sep)
                if os.sep + "given" + os.sep in rez or (given != rez and os.path.exists(given)):
                    continue
                case = rez.split(os.sep + "expected" + os.sep)[0]
                args = os.path.join(case, "args")
                if os.path.isfile(args) and open(args).read().startswith("--verify"):
                    continue
                seed_file = seed_file_of(rez)
                if seed_file is None or "<clock seeds>" in open(seed_file, errors="replace").read():
                    continue
                complaints = check_golden(rez, seed_file)
                checked += 1
                if complaints:
                    failed += 1
                    print(f"FAIL golden {rez}:")
                    for complaint in complaints:
                        print("   ", complaint)
    if failed == 0:
        print(f"ok reference: {checked} golden result files of real draws agree with it")
    return 0 if failed == 0 and checked > 0 else 1


# --- random runs --------------------------------------------------------------------------------

def half_tie_pair(size, chooser):
    """A seed pair whose first real u has u × size exactly below a half (k + 1/2) but rounded
    onto it in single precision, or None when no such real exists for this size."""
    if size <= 1:
        return None
    for k in chooser.sample(range(size), min(size, 40)):
        target = (2 * k + 1) * ref.HALF
        candidate = target // size
        # Down to the nearest real that single precision holds.
        while ref.single_precision(candidate) != candidate:
            candidate -= 1
        if candidate * size >= target:
            continue
        if ref.single_precision(candidate * size) != target or candidate > ref.MODULUS_1 - 1:
            continue
        # A generator state whose next real is `candidate`: the second component's next value
        # chosen, the first's made to differ from it by the real's z, both stepped back.
        seed2_next = chooser.randint(1, ref.MODULUS_2 - 1)
        seed1_next = candidate + seed2_next
        if seed1_next > ref.MODULUS_1 - 1:
            seed1_next -= ref.MODULUS_1 - 1
        seed1 = seed1_next * pow(ref.MULTIPLIER_1, -1, ref.MODULUS_1) % ref.MODULUS_1
        seed2 = seed2_next * pow(ref.MULTIPLIER_2, -1, ref.MODULUS_2) % ref.MODULUS_2
        assert ref.Generator((seed1, seed2)).step() == candidate
        return seed1, seed2
    return None


def random_seed(chooser):
    kind = chooser.random()
    if kind < 0.6:
        return chooser.randint(1, ref.MODULUS_2 - 1)
    if kind < 0.85:
        return chooser.randint(ref.INT32_MIN, ref.INT32_MAX)
    return chooser.choice([0, 1, -1, ref.INT32_MIN, ref.INT32_MAX, 2147483562, 2147483563,
                           2147483398, 2147483399, 171, 499])


def range_size(chooser):
    kind = chooser.random()
    if kind < 0.06:
        return 1
    if kind < 0.4:
        return chooser.randint(2, 10)
    if kind < 0.75:
        return chooser.randint(11, 100)
    if kind < 0.93:
        return chooser.randint(101, 400)
    return chooser.randint(401, 1000)


def group_size(chooser, problems):
    return chooser.choice([0, 1, problems - 1, problems, problems + 1, 2 * problems,
                           2 * problems + 1, 3 * problems] + [chooser.randint(0, 3 * problems)] * 8)


def make_case(number, chooser, far):
    problems = range_size(chooser)
    if far:
        # Anywhere in the 32-bit range, the ends and zero's neighbourhood weighted.
        first = chooser.choice([
            chooser.randint(ref.INT32_MIN, ref.INT32_MAX - problems + 1),
            ref.INT32_MIN + chooser.randint(0, 5), ref.INT32_MAX - problems + 1 - chooser.randint(0, 5),
            chooser.randint(-3000, 3000)])
    else:
        while True:
            first = chooser.choice([0, 1, chooser.randint(-99, 999)])
            if len(f"{first}-{first + problems - 1}") <= 5:
                break
            problems = min(problems, chooser.randint(1, 100))
    last = first + problems - 1
    students = max(0, group_size(chooser, problems))
    pairs = [(random_seed(chooser), random_seed(chooser)) for _ in range(3)]
    if chooser.random() < 0.15:
        sizes = ref.pass_sizes(students, problems)
        which = chooser.randrange(3)
        tie = half_tie_pair(max(sizes[which], 0), chooser)
        if tie is not None:
            pairs[which] = tie
    return {"number": number, "first": first, "last": last, "students": students,
            "pairs": pairs, "exam": chooser.randint(0, 9), "set": chooser.randint(0, 9),
            "group": str(chooser.choice([3112, 5, 42, 7001, 1234567890])), "far": far,
            "layout": chooser.choice(["plain", "plain", "commas", "split"]),
            "probe": chooser.random()}


def seed_file_text(pairs, layout):
    """A seed file as the program writes it, or as a teacher's editor may leave it."""
    lines = []
    for number, (seed1, seed2) in enumerate(pairs, start=1):
        lines.append(f" seed_{number}:")
        if layout == "commas":
            lines.append(f" {seed1}, {seed2}")
        elif layout == "split":
            lines.extend([f" {seed1}", f"   {seed2}"])
        else:
            lines.append(f"{seed1:12d}{seed2:12d}")
    return "".join(line + "\r\n" for line in lines)


def program_command(program):
    return shlex.split(os.environ.get("ALOCARE_EMULATOR", "")) + [program]


def run_case(program, replay, case, scratch):
    """Runs one case; returns its complaints (empty when the program agrees)."""
    folder = os.path.join(scratch, f"case{case['number']}")
    os.makedirs(os.path.join(folder, "Dat"))
    try:
        if case["far"]:
            return replay_case(replay, case, folder)
        return allocation_case(program, case, folder)
    finally:
        for root, dirs, files in os.walk(folder):
            for name in files:
                os.chmod(os.path.join(root, name), 0o644)
        shutil.rmtree(folder, ignore_errors=True)


def describe(case):
    return (f"case {case['number']}: range {case['first']}-{case['last']}, "
            f"{case['students']} students, seed groups {case['pairs']}")


def allocation_case(program, case, folder):
    first, last, students = case["first"], case["last"], case["students"]
    with open(os.path.join(folder, "Dat", "seeds.dat"), "w", newline="") as handle:
        handle.write(seed_file_text(case["pairs"], case["layout"]))
    answers = (f"\n{case['group']}\n{students}\n{case['exam']}\n{case['set']}\n"
               f"{first} {last}\nR\nDat/seeds.dat\n")
    done = subprocess.run(program_command(program), input=answers.encode(), cwd=folder,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=120)
    complaints = []
    if done.returncode != 0:
        return [f"exit status {done.returncode}: {done.stderr.decode(errors='replace').strip()}"]
    run = ref.Allocation(students, first, last, case["pairs"])
    stem = f"{case['exam']} ({first}-{last}) Grupa {case['group']}"
    rez = os.path.join(folder, f"Probleme Examen Nr_{stem}.rez")
    dat = os.path.join(folder, f"Seed_{stem}.dat")
    for path in (rez, dat):
        if not os.path.isfile(path):
            return [f"no file {os.path.basename(path)}: {sorted(os.listdir(folder))}"]
    found = lines_of(rez)
    date = next((line for line in found if DATE_LINE.match(line)), " 2000-01-01   00:00:00")
    wanted = ref.report_without_names(run, case["group"], case["exam"], case["set"], date,
                                      note="seeds.dat")
    if found != wanted:
        complaints.append("the result file differs from the reference " +
                          first_difference(found, wanted))
    if lines_of(dat) != ref.seed_file_lines(run.kept_pairs()):
        complaints.append(f"the seed file holds {lines_of(dat)}, "
                          f"expected {ref.seed_file_lines(run.kept_pairs())}")
    return complaints


def first_difference(found, wanted):
    """Where two lists of lines part, in words."""
    at = next(i for i in range(max(len(found), len(wanted)))
              if i >= len(found) or i >= len(wanted) or found[i] != wanted[i])
    return (f"from its line {at + 1}: found {found[at:at + 3]}, "
            f"expected {wanted[at:at + 3]}")


def replay_case(replay, case, folder):
    """A range anywhere in the 32-bit range, whose text no result file's name holds: the
    re-allocation by the program's own passes and report writer in-process must write the
    reference's report byte for byte, and its account of single students must be the
    reference's."""
    first, last, students = case["first"], case["last"], case["students"]
    run = ref.Allocation(students, first, last, case["pairs"])
    with open(os.path.join(folder, "Dat", "seeds.dat"), "w", newline="") as handle:
        handle.write(seed_file_text(case["pairs"], case["layout"]))
    chosen = set()
    for _, _, problems, redraws, start in run.passes:
        if problems:
            chosen.update({start, start + len(problems) - 1})
            with_redraws = [start + i for i, r in enumerate(redraws) if r]
            if with_redraws:
                chosen.add(case_choice(case, with_redraws))
    chosen = sorted(chosen)[:6]
    arguments = [str(first), str(last), str(students), case["group"], str(case["exam"]),
                 str(case["set"]), "Dat/seeds.dat", "report.out"] + [str(s) for s in chosen]
    done = subprocess.run(program_command(replay) + arguments, cwd=folder,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=120)
    if done.returncode != 0:
        return [f"{os.path.basename(replay)}: exit status {done.returncode}: "
                f"{done.stderr.decode(errors='replace').strip()}"]
    with open(os.path.join(folder, "report.out"), "rb") as handle:
        output = handle.read().decode("utf-8", errors="surrogateescape")
    # The report's lines end in CR LF, the accounts' in LF; the report ends with its note.
    note = ' [Re-alocare, cu: "seeds.dat"]\r\n'
    report, _, accounts = output.partition(note)
    found = (report + note).split("\r\n")[:-1]
    date = next((line for line in found if DATE_LINE.match(line)), " 2000-01-01   00:00:00")
    wanted = ref.report_without_names(run, case["group"], case["exam"], case["set"], date,
                                      note="seeds.dat")
    complaints = []
    if found != wanted:
        complaints.append("the report differs from the reference " + first_difference(found, wanted))
    wanted_accounts = [line for student in chosen for line in run.trace(student)]
    if accounts.split("\n")[:-1] != wanted_accounts:
        complaints.append("the accounts of students " + str(chosen) + " differ from the reference " +
                          first_difference(accounts.split("\n")[:-1], wanted_accounts))
    return complaints


def case_choice(case, options):
    return options[int(case["probe"] * len(options))]


def random_runs(program, replay, cases, seed, jobs):
    chooser = random.Random(seed)
    made = [make_case(n, chooser, far=(n % 7 == 6)) for n in range(cases)]
    # The ends of the 32-bit range each time: a range that ends at the largest value or starts
    # at the smallest, with a group smaller than the range (an unallocated list up to the end),
    # as large, and over two passes; and one problem at each end, three students.
    edges = [(ref.INT32_MAX - 5, ref.INT32_MAX, t) for t in (5, 6, 13)] + \
            [(ref.INT32_MIN, ref.INT32_MIN + 5, t) for t in (5, 6, 13)] + \
            [(ref.INT32_MAX, ref.INT32_MAX, 3), (ref.INT32_MIN, ref.INT32_MIN, 3)]
    for first, last, students in edges:
        case = make_case(len(made), chooser, far=True)
        case.update(first=first, last=last, students=students)
        made.append(case)
    cases = len(made)
    scratch = tempfile.mkdtemp(prefix="alocare-reference.")
    failures = 0
    try:
        with concurrent.futures.ProcessPoolExecutor(max_workers=jobs) as pool:
            futures = {pool.submit(run_case, program, replay, case, scratch): case for case in made}
            for future in concurrent.futures.as_completed(futures):
                complaints = future.result()
                if complaints:
                    failures += 1
                    if failures <= 10:
                        print("FAIL", describe(futures[future]))
                        for complaint in complaints:
                            print("   ", complaint)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    far = sum(case["far"] for case in made)
    ties = sum(1 for case in made
               if any(half_tie_marker(case, pair) for pair in case["pairs"]))
    if ties == 0:
        failures += 1
        print("FAIL reference: no case has a seed pair whose first real rounds onto a half")
    if failures == 0:
        print(f"ok reference: {cases} random runs agree (seed {seed}; {cases - far} re-allocations "
              f"by the program, {far} over ranges anywhere in 32 bits by its passes and report "
              f"writer in-process, {ties} with a seed pair whose first real rounds onto a half)")
    else:
        print(f"FAIL reference: {failures} of {cases} random runs disagree (seed {seed})")
    return 0 if failures == 0 else 1


def half_tie_marker(case, pair):
    """The pair's first real times its pass size lies below a half and rounds onto it."""
    run_sizes = ref.pass_sizes(case["students"], case["last"] - case["first"] + 1)
    index = case["pairs"].index(pair)
    size = run_sizes[index]
    if size <= 1:
        return False
    real = ref.Generator(pair).step()
    product = real * size
    rounded = ref.single_precision(product)
    return rounded != product and rounded % ref.ONE == ref.HALF and product < rounded


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    commands = parser.add_subparsers(dest="command", required=True)
    commands.add_parser("selftest")
    golden = commands.add_parser("goldens")
    golden.add_argument("folders", nargs="+")
    randomly = commands.add_parser("random")
    randomly.add_argument("program")
    randomly.add_argument("--replay", required=True,
                          help="alocare_replay_report, for the ranges the program refuses")
    randomly.add_argument("--cases", type=int, default=1000)
    randomly.add_argument("--seed", type=int, default=None)
    randomly.add_argument("--jobs", type=int, default=2)
    arguments = parser.parse_args()
    if arguments.command == "selftest":
        return selftest()
    if arguments.command == "goldens":
        return goldens(arguments.folders)
    seed = arguments.seed if arguments.seed is not None else random.SystemRandom().randrange(10 ** 9)
    return random_runs(os.path.abspath(arguments.program), os.path.abspath(arguments.replay),
                       arguments.cases, seed, arguments.jobs)


if __name__ == "__main__":
    sys.exit(main())
