#!/usr/bin/env python3
"""Random whole runs of the real program, the way teachers' input really comes, each checked.

    property_runs.py PROGRAM FIXED_CLOCK_PROGRAM [--runs N] [--seed S] [--keep]

Every scenario is a fresh folder into which a few runs go one after the other (the same group
and different groups, so that counters and seed file names meet). A run draws from:
group lines with and without a capital G, with dots, brackets, leading blanks, diacritics,
beyond 80 characters; names in ASCII, UTF-8 and Windows-1250 of 30 to 45 characters (and lines
that mix the two); group files in UTF-8 (with or without its mark), UTF-16 LE and BE, Windows-
1250, with CR LF, LF, CR or mixed line ends, with or without one after the last line; typed
groups with diacritics; ranges from one problem to 0-999 with groups up to three times the
range; examination numbers 0 to 9 and set numbers -9 to 999; new allocations (through the
fixed-clock program, so that a seed replays the same runs) and re-allocations from earlier seed
files or from seed files written by hand. For every run:

- the exit status is 0 and nothing is written to the error output;
- exactly two files appear, the result file and its own seed file (named after it), and every
  file that was in the folder before is byte for byte and mode for mode as it was;
- the set number and every row's problem number are written whole, the latter within the range;
- `alocare --verify` of the result file gives 0;
- a re-allocation from its seed file, in a folder of its own, writes the same report up to the
  date line and the same seed file;
and at the end of a scenario every result file of its folder still verifies.

The generator's seed is printed first; --seed replays a failing set of runs. ALOCARE_EMULATOR,
when set, is put before the programs (then 40 runs unless told otherwise; ALOCARE_PROPERTY_RUNS
sets the number too).
"""

import argparse
import os
import random
import re
import shutil
import stat
import subprocess
import sys
import tempfile
import time

EMULATOR = os.environ.get("ALOCARE_EMULATOR", "").split()
DATE_LINE = re.compile(rb"^ \d{4}-\d\d-\d\d   \d\d:\d\d:\d\d$")
RESULT_PREFIX = "Probleme Examen Nr_"

# Words of names and groups. The UTF-8 forms of Romanian letters use the comma below; code
# page 1250 has only the cedilla forms, which a Windows-1250 file then holds.
ASCII_WORDS = ["Ana", "Ion", "Maria", "Popescu", "Ionescu", "Vasile", "Dumitru", "Elena",
               "Constantinescu", "Radu", "Mihaela", "Georgescu", "Andrei", "Cristina",
               "Bartholomew", "Alexandru", "Stanciu", "Gheorghe", "Toma", "Moraru"]
DIACRITIC_WORDS = ["Ștefan", "Țurcanu", "Bălănescu", "Dumitrașcu", "Mureșan", "Ioniță",
                   "Florică", "Lăcătuș", "Năstase", "Știrbu", "Tănase", "Îndrei", "Câmpeanu",
                   "Ghiță", "Pătrașcu", "Răzvan", "Șerban", "Oană", "Bucur", "Marin"]
CEDILLA = str.maketrans("ȘșȚț", "ŞşŢţ")


def cp1250_form(text):
    return text.translate(CEDILLA)


class Scenario:
    """One folder and the runs made in it."""

    def __init__(self, rng, folder, programs, index):
        self.rng = rng
        self.folder = folder
        self.program, self.fixed_clock = programs
        self.index = index
        self.groups = []  # (kind, data): ("file", relative path) or ("typed", text, count)
        self.results = []  # result file names made in the folder
        self.hand_seed_files = 0

    # --- What a teacher gives -----------------------------------------------------------

    def name(self, encoding):
        rng = self.rng
        target = rng.randint(30, 45)
        words = []
        pool = ASCII_WORDS if encoding == "ascii" else ASCII_WORDS + DIACRITIC_WORDS
        while len(" ".join(words)) < target:
            words.append(rng.choice(pool))
        name = " ".join(words)[:target].rstrip()
        return cp1250_form(name) if encoding == "cp1250" else name

    def group_line(self):
        rng = self.rng
        number = str(rng.randint(1, 9999))
        prefix = rng.choice(["Grupa ", "Gr. ", "An I Grupa ", "An II Grupa ", "", "grupa ",
                             "Anul 2, seria A, grupa ", "Grupa [1] ", "G. "])
        suffix = rng.choice(["", " anul II", " anul III", " [A]", " [9]", " [1]", " seria A",
                             " Științe", " (ID)", ".2", " anul I. Informatică", " Gr. B",
                             " - Științe și Tehnologii Ale Informației Și Comunicațiilor " +
                             "Pentru Învățământ La Distanță"])
        line = prefix + number + suffix
        if rng.random() < 0.15:
            line = " " * rng.randint(1, 3) + line
        return line

    def group_file(self):
        """Writes a new group file under Dat/ and returns its path and student count."""
        rng = self.rng
        encoding = rng.choice(["utf-8", "utf-8-sig", "utf-16-le", "utf-16-be", "cp1250",
                               "lines", "lines"])
        count = self.student_count
        lines = [self.group_line()]
        for student in range(1, count + 1):
            if rng.random() < 0.05:
                lines.append(rng.choice(["   remarca, nu un student", "Nota: ignorat",
                                         "", "-- " + self.name("utf-8")]))
            separator = rng.choice([". ", " ", ") ", ". "])
            encoding_of_name = rng.choice(["ascii", "utf-8", "cp1250"])
            lines.append(f"{student}{separator}" + self.name(encoding_of_name))
        line_end = rng.choice(["\r\n", "\n", "\r", "mixed"])
        last_ended = rng.random() < 0.8

        def end_of_line():
            return rng.choice(["\r\n", "\n", "\r"]) if line_end == "mixed" else line_end

        if encoding == "lines":
            # Lines of single bytes, each UTF-8 or Windows-1250 on its own (lists joined
            # together), some with a note in the other encoding after the name.
            data = b""
            for k, line in enumerate(lines):
                if rng.random() < 0.5:
                    encoded = line.encode("utf-8")
                else:
                    encoded = cp1250_form(line).encode("cp1250")
                if k > 0 and rng.random() < 0.1:
                    encoded += " nota ".encode() + cp1250_form("Ştiinţe").encode("cp1250")
                data += encoded
                if k < len(lines) - 1 or last_ended:
                    data += end_of_line().encode()
        else:
            text = ""
            for k, line in enumerate(lines):
                text += cp1250_form(line) if encoding == "cp1250" else line
                if k < len(lines) - 1 or last_ended:
                    text += end_of_line()
            data = text.encode(encoding)
            if encoding.startswith("utf-16"):
                data = ("\ufeff".encode(encoding)) + data
        path = f"Dat/g{len(self.groups) + 1}.txt"
        with open(os.path.join(self.folder, path), "wb") as out:
            out.write(data)
        return path

    def typed_group(self):
        rng = self.rng
        digits = str(rng.randint(0, 9999))
        if len(digits) == 4 and rng.random() < 0.6:
            return digits + rng.choice(["Ștefănești", "A", "Bălți", "x", "Științe", "B.2"])
        return digits

    def hand_seed_file(self):
        """A seed file written by hand, in Dat/: three groups, any line ends."""
        rng = self.rng
        self.hand_seed_files += 1
        path = f"Dat/seminte{self.hand_seed_files}.dat"
        line_end = rng.choice(["\r\n", "\n", "\r"])
        text = ""
        for group in range(1, 4):
            values = [rng.randint(1, 2147483562), rng.randint(1, 2147483399)]
            text += f" seed_{group}:{line_end}"
            if rng.random() < 0.2:
                text += f"{values[0]}{line_end}{values[1]}{line_end}"
            else:
                text += f" {values[0]:11d} {values[1]:11d}{line_end}"
        with open(os.path.join(self.folder, path), "wb") as out:
            out.write(text.encode())
        return path

    def task(self):
        """Examination, set, range and student count of the next run."""
        rng = self.rng
        while True:
            shape = rng.random()
            if shape < 0.1:
                count = 1
            elif shape < 0.5:
                count = rng.randint(2, 12)
            elif shape < 0.9:
                count = rng.randint(13, 160)
            else:
                count = rng.randint(161, 1000)
            first = rng.choice([0, 1, 1, 1, rng.randint(2, 120), rng.randint(-9, -1)])
            last = first + count - 1
            if len(f"{first}-{last}") <= 5:
                break
        big = rng.random() < 0.03
        students = rng.randint(0, 3 * count if big else min(3 * count, 240))
        if rng.random() < 0.1:
            students = rng.choice([count, 2 * count, 3 * count, 0])
        return {"exam": rng.randint(0, 9), "set": rng.randint(-9, 999), "first": first,
                "last": last, "count": count, "students": students}

    # --- Runs -----------------------------------------------------------------------------

    def answers(self, group, task, mode, seed_path):
        if group[0] == "file":
            lines = [group[1]]
        else:
            lines = ["", group[1], str(group[2])]
        lines += [str(task["exam"]), str(task["set"]), f"{task['first']} {task['last']}"]
        if mode == "new":
            lines.append(self.rng.choice(["", "N", "n", "x"]))
        else:
            lines += [self.rng.choice(["R", "r"]), seed_path]
        return "\n".join(lines) + "\n"

    def run(self, number):
        rng = self.rng
        # The same group again, or another one.
        if self.groups and rng.random() < 0.5:
            group, task = rng.choice(self.groups)
            task = dict(task)
            # The same task gives the same result name, and a counter; another task of the same
            # group another name.
            other = self.task()
            if rng.random() < 0.5 and other["count"] * 3 >= task["students"]:
                task.update({k: other[k] for k in ("exam", "set", "first", "last", "count")})
        else:
            task = self.task()
            self.student_count = task["students"]
            if rng.random() < 0.8:
                group = ("file", self.group_file())
            else:
                group = ("typed", self.typed_group(), task["students"])
            self.groups.append((group, task))

        passes = 1
        rest = task["students"] - task["count"]
        while rest > 0:
            passes += 1
            rest -= task["count"]
        mode = "new" if rng.random() < 0.5 else "again"
        seed_path = None
        if mode == "again":
            earlier = [name for name in os.listdir(self.folder) if name.startswith("Seed_")
                       and groups_in(os.path.join(self.folder, name)) >= passes]
            if earlier and rng.random() < 0.6:
                seed_path = rng.choice(sorted(earlier))
            else:
                seed_path = self.hand_seed_file()
        answers = self.answers(group, task, mode, seed_path)
        where = (f"scenario {self.index}, run {number}: {group[0]} {group[1]!r}, exam "
                 f"{task['exam']}, set {task['set']}, range {task['first']}-{task['last']}, "
                 f"{task['students']} students, {mode}"
                 + (f" from {seed_path!r}" if seed_path else ""))

        before = snapshot(self.folder)
        if mode == "new":
            command = [self.fixed_clock, str(rng.randint(1, 2**31 - 1)),
                       str(rng.randint(0, 10**6))]
        else:
            command = [self.program]
        status, out, err = start(command, self.folder, answers)
        check(status == 0 and err == b"", where, f"status {status}, error output {err!r}")
        after = snapshot(self.folder)
        for path, (content, mode_bits) in before.items():
            check(path in after and after[path] == (content, mode_bits), where,
                  f"{path!r} changed or went away")
        new = sorted(set(after) - set(before))
        results = [path for path in new if path.endswith(".rez")]
        check(len(results) == 1, where, f"new files {new}")
        result = results[0]
        seed = seed_name_of(result)
        check(new == sorted([result, seed]), where,
              f"new files {new}, expected {result!r} and its seed file {seed!r}")
        check(not os.stat(os.path.join(self.folder, result)).st_mode & 0o222, where,
              f"{result!r} is not read-only")
        check_numbers_whole(read(os.path.join(self.folder, result)), task, where)
        self.verify(result, where)
        self.replay(group, task, result, seed, where)
        self.results.append(result)

    def verify(self, result, where):
        status, out, err = start([self.program, "--verify", result], self.folder, "")
        check(status == 0, where, f"--verify {result!r}: status {status}: {out!r} {err!r}")

    def replay(self, group, task, result, seed, where):
        """Re-allocates from the run's seed file in a folder of its own: the same report and
        the same seed file."""
        scratch = tempfile.mkdtemp(prefix="alocare-replay-")
        try:
            os.makedirs(os.path.join(scratch, "Dat"))
            if group[0] == "file":
                shutil.copyfile(os.path.join(self.folder, group[1]),
                                os.path.join(scratch, group[1]))
            shutil.copyfile(os.path.join(self.folder, seed), os.path.join(scratch, "Dat", "r.dat"))
            answers = self.answers(group, task, "again", "Dat/r.dat")
            status, out, err = start([self.program], scratch, answers)
            check(status == 0, where, f"replay: status {status}: {err!r}")
            replayed = [name for name in os.listdir(scratch) if name.endswith(".rez")]
            check(len(replayed) == 1, where, f"replay made {replayed}")
            original = report_before_date(os.path.join(self.folder, result))
            check(report_before_date(os.path.join(scratch, replayed[0])) == original, where,
                  "the replayed report differs")
            check(read(os.path.join(scratch, seed_name_of(replayed[0]))) ==
                  read(os.path.join(self.folder, seed)), where, "the replayed seed file differs")
        finally:
            make_writable(scratch)
            shutil.rmtree(scratch)

    def finish(self):
        for result in self.results:
            self.verify(result, f"scenario {self.index}, at its end")


class Failure(Exception):
    pass


def check(condition, where, what):
    if not condition:
        raise Failure(f"{where}: {what}")


# Wine's launcher now and then fails to start a program at all ("ShellExecuteEx failed"); the
# program then never ran and touched no file. Such a start, and only such a start, is tried once
# more; the summary counts those second tries.
WINE_LAUNCHER_FAILURE = b"ShellExecuteEx failed"
launcher_retries = 0


def start(command, folder, answers):
    global launcher_retries
    for attempt in (1, 2):
        process = subprocess.run(EMULATOR + command, cwd=folder, input=answers.encode("utf-8"),
                                 capture_output=True, timeout=120)
        launcher_failed = (EMULATOR and process.returncode != 0 and
                           WINE_LAUNCHER_FAILURE in process.stdout + process.stderr)
        if not launcher_failed or attempt == 2:
            break
        launcher_retries += 1
    return process.returncode, process.stdout, process.stderr


def read(path):
    with open(path, "rb") as file:
        return file.read()


def snapshot(folder):
    files = {}
    for root, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(root, name)
            files[os.path.relpath(path, folder)] = (read(path),
                                                    stat.S_IMODE(os.stat(path).st_mode))
    return files


def check_numbers_whole(report, task, where):
    """The set number as typed, and every row's problem a whole number of the range."""
    lines = report.split(b"\r\n")
    check(lines[5] == f" Set de Probleme: #{task['set']}".encode(), where, f"set line {lines[5]!r}")
    for row in lines[10:10 + task["students"]]:
        field = row.rsplit(b" ", 1)[-1]
        check(re.fullmatch(rb"-?\d+", field) is not None
              and task["first"] <= int(field) <= task["last"], where, f"row {row!r}")


def seed_name_of(result):
    return "Seed_" + result[len(RESULT_PREFIX):-len(".rez")] + ".dat"


def groups_in(path):
    return read(path).count(b"seed_")


def report_before_date(path):
    lines = read(path).split(b"\r\n")
    for k in range(len(lines) - 1, -1, -1):
        if DATE_LINE.match(lines[k]):
            return b"\r\n".join(lines[:k])
    return read(path)


def make_writable(folder):
    for root, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(root, name)
            os.chmod(path, os.stat(path).st_mode | stat.S_IWUSR)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("fixed_clock")
    # A few hundred runs take well under a minute natively; under an emulator every start of
    # a program costs far more, and fewer runs keep the suite's time.
    default_runs = 40 if EMULATOR else 300
    parser.add_argument("--runs", type=int,
                        default=int(os.environ.get("ALOCARE_PROPERTY_RUNS", default_runs)))
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--keep", action="store_true", help="keep the folder of a failing scenario")
    arguments = parser.parse_args()
    seed = arguments.seed if arguments.seed is not None else random.SystemRandom().randint(1, 10**9)
    print(f"property runs: seed {seed} (replay with --seed {seed})", flush=True)
    rng = random.Random(seed)
    programs = (os.path.abspath(arguments.program), os.path.abspath(arguments.fixed_clock))
    started = time.monotonic()
    runs = 0
    scenarios = 0
    while runs < arguments.runs:
        scenarios += 1
        folder = tempfile.mkdtemp(prefix="alocare-property-")
        os.makedirs(os.path.join(folder, "Dat"))
        scenario = Scenario(rng, folder, programs, scenarios)
        failed = False
        try:
            for number in range(1, rng.randint(1, 6) + 1):
                runs += 1
                scenario.run(number)
            scenario.finish()
        except (Failure, subprocess.TimeoutExpired) as failure:
            failed = True
            print(f"FAIL (seed {seed}) {failure}")
            if arguments.keep:
                print(f"  the folder is kept: {folder}")
            return 1
        finally:
            if not (failed and arguments.keep):
                make_writable(folder)
                shutil.rmtree(folder)
    print(f"ok property runs: {runs} runs in {scenarios} folders, "
          f"{time.monotonic() - started:.1f} s (seed {seed}), "
          f"{launcher_retries} started again after Wine's launcher failed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
