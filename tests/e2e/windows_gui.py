#!/usr/bin/env python3
"""The Windows program as a teacher meets it: unpacked from its zip, started as a double click
starts it (a console window of its own), driven through its windows under Wine on a virtual
X display (Xvfb), with the keyboard and the mouse of xdotool.

    windows_gui.py WIN64_ZIP WIN32_ZIP BUILD_FOLDER

Every step waits for its window by title, with a timeout, and keeps a screenshot (ImageMagick's
import) in BUILD_FOLDER/screens, so that a failure can be looked at. The files each run writes
are checked by name and, byte for byte, against the same run made with redirected input (the
console chooser and a re-allocation from the seed file the run wrote; only the date line may
differ). The scenarios:

- the group dialog: its title, its folder (Dat) and its first filter (*.dat), the switch to
  *.txt, the group file chosen from the list; the answers typed in the console window; the
  key at " Press any key" closes the window;
- a re-allocation: the seed file chosen in the second dialog gives the rows of the first run;
- a cancelled group dialog: the manual entry, with a group text typed in the console holding a
  letter with a diacritic, which reaches the file names whole;
- an error stop in the program's own window waits for a key before the window closes;
- the limit stop, started from cmd: the message box, dismissed by a key, nothing written; the
  key of " Press any key" does not reach cmd's next command line;
- a folder and a group file named with letters with diacritics;
- alocare.exe /? prints the usage text; the manifest and the version resource of the .exe;
- the 32-bit program under 32-bit Wine: the first scenario.
"""

import ctypes
import os
import re
import shutil
import subprocess
import sys
import time
import zipfile

WINDOW_TIMEOUT = 30.0
GROUP_DIALOG = "Selecteza Fisierul Grupei"
SEED_DIALOG = "Selecteza Fisierul Seed"
MESSAGE_BOX = "Zalmo 2012 Message"
GROUP_FILE = "grupa_3112.txt"
DATE_LINE = re.compile(rb"^ ?\d{4}-\d{2}-\d{2}   \d{2}:\d{2}:\d{2}\r?$")


class Failure(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failure(what)


def map_letters(display):
    """Puts the letters the test types outside ASCII on a key of the display's keyboard before
    Wine reads the keyboard, so that xdotool need not remap a key while Wine is listening
    (Wine may take the key press before the new mapping). Through libX11 with ctypes; the
    display keeps the mapping, since it is started with -noreset."""
    xlib = ctypes.CDLL("libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    connection = ctypes.c_void_p(xlib.XOpenDisplay(display.encode()))
    check(connection.value, "cannot open the display " + display)
    # S with a comma below, capital and small, on keycode 120, which the server leaves unused.
    keysyms = (ctypes.c_ulong * 2)(0x1000218, 0x1000219)
    xlib.XChangeKeyboardMapping(connection, ctypes.c_int(120), ctypes.c_int(2), keysyms,
                                ctypes.c_int(1))
    xlib.XSync(connection, 0)
    xlib.XCloseDisplay(connection)


class Desktop:
    """An X display of its own and a Wine prefix of its own for one program architecture."""

    def __init__(self, build, architecture):
        self.build = build
        self.screens = os.path.join(build, "screens")
        shutil.rmtree(self.screens, ignore_errors=True)
        os.makedirs(self.screens)
        self.prefix = os.path.join(build, "wine-prefix-" + architecture)
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten",
             "tcp", "-noreset"], pass_fds=(write_end,), stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        os.close(write_end)
        display = b""
        while not display.endswith(b"\n"):
            chunk = os.read(read_end, 16)
            check(chunk, "Xvfb did not start")
            display += chunk
        os.close(read_end)
        self.env = dict(os.environ, DISPLAY=":" + display.decode().strip(),
                        WINEPREFIX=self.prefix, WINEARCH=architecture, WINEDEBUG="-all",
                        WINEDLLOVERRIDES="mscoree,mshtml=")
        map_letters(self.env["DISPLAY"])
        # A new prefix is set up once and kept with the build folder.
        subprocess.run(["wineboot", "-i"], env=self.env, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def close(self):
        subprocess.run(["wineserver", "-k"], env=self.env, stderr=subprocess.DEVNULL)
        self.xvfb.terminate()
        self.xvfb.wait()

    def run(self, *words, **options):
        return subprocess.run(list(words), env=self.env, **options)

    def xdotool(self, *words):
        return self.run("xdotool", *words, capture_output=True, text=True)

    def windows(self, title):
        found = self.xdotool("search", "--name", title)
        return found.stdout.split() if found.returncode == 0 else []

    def wait_window(self, title, shot):
        end = time.monotonic() + WINDOW_TIMEOUT
        while time.monotonic() < end:
            found = self.windows(title)
            if found:
                time.sleep(0.5)  # drawn
                self.screenshot(shot)
                return found[0]
            time.sleep(0.2)
        self.screenshot(shot + "-timeout")
        raise Failure("no window titled /%s/ within %d s" % (title, WINDOW_TIMEOUT))

    def wait_gone(self, window, what, timeout=WINDOW_TIMEOUT):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if self.xdotool("getwindowname", window).returncode != 0:
                return
            time.sleep(0.2)
        self.screenshot("still-open")
        raise Failure(what)

    def still_open(self, window):
        return self.xdotool("getwindowname", window).returncode == 0

    def screenshot(self, name):
        self.run("import", "-window", "root", os.path.join(self.screens, name + ".png"),
                 stderr=subprocess.DEVNULL)

    def click(self, window):
        # Without a window manager the keyboard follows the click.
        self.xdotool("mousemove", "--window", window, "60", "60", "click", "1")
        time.sleep(0.3)

    def keys(self, *keys):
        for key in keys:
            self.xdotool("key", key)
            time.sleep(0.25)

    def type_lines(self, *lines):
        for line in lines:
            if line:
                self.xdotool("type", "--delay", "40", line)
            self.xdotool("key", "Return")
            time.sleep(0.3)


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def unpack(zip_path, folder):
    """The zip's files in a new folder, as a teacher unpacks it (the zip's top folder dropped)."""
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    with zipfile.ZipFile(zip_path) as archive:
        for member in archive.infolist():
            relative = member.filename.split("/", 1)[1] if "/" in member.filename else ""
            if not relative or member.is_dir():
                continue
            target = os.path.join(folder, relative)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            with archive.open(member) as source, open(target, "wb") as out:
                shutil.copyfileobj(source, out)
    check(os.path.isfile(os.path.join(folder, "alocare.exe")), "no alocare.exe in " + zip_path)
    return folder


def start(desktop, folder, *command):
    """alocare.exe started in a console window of its own, as a double click starts it."""
    return subprocess.Popen(["wine", "start", "/wait"] + list(command or ["alocare.exe"]),
                            cwd=folder, env=desktop.env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)


def finished(process, status, what):
    try:
        code = process.wait(timeout=WINDOW_TIMEOUT)
    except subprocess.TimeoutExpired:
        process.kill()
        raise Failure(what + ": the program did not end")
    check(code == status, "%s: exit status %d, expected %d" % (what, code, status))


def wait_for_file(desktop, folders, name, shot):
    """Waits until `name` appears in one of `folders`; returns that folder."""
    end = time.monotonic() + WINDOW_TIMEOUT
    while True:
        for folder in folders:
            if os.path.exists(os.path.join(folder, name)):
                time.sleep(0.5)  # the rest of the run's lines
                return folder
        if time.monotonic() > end:
            desktop.screenshot(shot + "-timeout")
            raise Failure("no %s in %s" % (name, folders))
        time.sleep(0.2)


def key_closes_the_window(desktop, process, console, key, shot, status=0):
    """At " Press any key": the window stays until the key, then closes with the program."""
    desktop.screenshot(shot + "-press-any-key")
    check(desktop.still_open(console), shot + ": the window closed before the key")
    desktop.keys(key)
    desktop.wait_gone(console, shot + ": the key did not close the window")
    finished(process, status, shot)


def read(path):
    with open(path, "rb") as stream:
        return stream.read()


def rows(path):
    """The report without its date line: what a run with the same seeds must write again."""
    return [line for line in read(path).split(b"\n") if not DATE_LINE.match(line)]


def without_note(lines):
    """The report's lines without a re-allocation's note and the blank line before it."""
    kept = []
    for line in lines:
        if line.startswith(b" [Re-alocare"):
            if kept and kept[-1] == b"\r":
                kept.pop()
            continue
        kept.append(line)
    return kept


def choose_group_file(desktop, shot):
    """The group dialog as a teacher meets it: opened in Dat on *.dat, where the group file is
    not listed; one step down the type list is *.txt, and the file is picked from the list."""
    dialog = desktop.wait_window("^%s$" % GROUP_DIALOG, shot + "-dialog")
    desktop.click(dialog)
    desktop.keys("alt+t", "Down")
    time.sleep(0.5)
    # From the type list back over the name field to the file list, and its first file.
    desktop.keys("shift+Tab", "shift+Tab", "Home")
    desktop.screenshot(shot + "-txt-chosen")
    desktop.keys("Return")
    desktop.wait_gone(dialog, "the group dialog did not close")


def cancel_group_dialog(desktop, shot):
    dialog = desktop.wait_window("^%s$" % GROUP_DIALOG, shot + "-dialog")
    desktop.click(dialog)
    desktop.keys("Escape")
    desktop.wait_gone(dialog, "Escape did not close the dialog")


def console_of(desktop, shot, title="alocare\\.exe$"):
    window = desktop.wait_window(title, shot + "-console")
    desktop.click(window)
    return window


def piped_run(desktop, program, folder, answers):
    """The same run with redirected input: the console chooser, no window."""
    result = desktop.run("wine", windows_path(program), cwd=folder, input=answers.encode(),
                         capture_output=True, timeout=WINDOW_TIMEOUT)
    check(result.returncode == 0, "piped run in %s: status %d: %s" %
          (folder, result.returncode, result.stderr.decode(errors="replace")))


def same_run_with_redirected_input(desktop, program, gui_folder, group_answer, answers, result,
                                   seed, work):
    """Replays the GUI run's answers with redirected input, from the seed file it wrote, and
    requires the same report (but the date line and a re-allocation's note) and seed file."""
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(os.path.join(work, "Dat"))
    shutil.copy(os.path.join(gui_folder, seed), os.path.join(work, "the seeds.dat"))
    for name in os.listdir(os.path.dirname(os.path.join(gui_folder, "x"))):
        if name.endswith(".txt"):
            shutil.copy(os.path.join(gui_folder, name), os.path.join(work, "Dat", name))
    piped_run(desktop, program, work, group_answer + "\n" + answers + "R\nthe seeds.dat\n")
    replayed = without_note(rows(os.path.join(work, result)))
    gui = without_note(rows(os.path.join(gui_folder, result)))
    check(replayed == gui, "%s differs from the same run with redirected input" % result)
    check(read(os.path.join(work, seed)) == read(os.path.join(gui_folder, seed)),
          "%s differs from the same run with redirected input" % seed)


ANSWERS = ["1", "2", "1 10"]
RESULT = "Probleme Examen Nr_1 (1-10) Grupa 3112 anul II.rez"
SEED = "Seed_1 (1-10) Grupa 3112 anul II.dat"


def new_allocation_from_the_dialog(desktop, folder, shot):
    """The first scenario; returns the folder the files went to (the dialog moves the current
    directory to the group file's folder)."""
    process = start(desktop, folder)
    choose_group_file(desktop, shot)
    console = console_of(desktop, shot)
    desktop.type_lines(*ANSWERS, "")
    written = wait_for_file(desktop, [os.path.join(folder, "Dat")], SEED, shot)
    key_closes_the_window(desktop, process, console, "q", shot)
    check(sorted(os.listdir(written)) == sorted([GROUP_FILE, RESULT, SEED]),
          "files written: %s" % sorted(os.listdir(written)))
    return written


def scenario_new_and_again(desktop, program_zip, build, program):
    folder = unpack(program_zip, os.path.join(build, "unpacked"))
    written = new_allocation_from_the_dialog(desktop, folder, "1-new")
    same_run_with_redirected_input(desktop, program, written, "Dat\\" + GROUP_FILE,
                                   "\n".join(ANSWERS) + "\n", RESULT, SEED,
                                   os.path.join(build, "piped-1"))

    # Re-allocation: the same group, R, and the seed file of the first run.
    process = start(desktop, folder)
    choose_group_file(desktop, "2-again")
    console = console_of(desktop, "2-again")
    desktop.type_lines(*ANSWERS, "R")
    dialog = desktop.wait_window("^%s$" % SEED_DIALOG, "2-again-seed-dialog")
    desktop.click(dialog)
    desktop.keys("alt+n")
    desktop.xdotool("type", "--delay", "20", windows_path(os.path.join(written, SEED)))
    desktop.keys("Return")
    desktop.wait_gone(dialog, "the seed dialog did not close")
    again = "Probleme Examen Nr_1 (1-10) Grupa 3112 anul II[1].rez"
    wait_for_file(desktop, [written], "Seed_1 (1-10) Grupa 3112 anul II[1].dat", "2-again")
    key_closes_the_window(desktop, process, console, "space", "2-again")
    second = rows(os.path.join(written, again))
    check(without_note(second) == rows(os.path.join(written, RESULT)),
          "the re-allocation's rows differ from the first run's")
    check((' [Re-alocare, cu: "%s"]\r' % SEED).encode() in second,
          "the re-allocation does not name its seed file")
    return folder


def scenario_manual_entry(desktop, folder, build, program):
    """Cancelled dialog: the group typed in the console, with a letter the console must pass
    whole into the file names."""
    process = start(desktop, folder)
    cancel_group_dialog(desktop, "3-manual")
    console = console_of(desktop, "3-manual")
    desktop.type_lines("3112Ș", "5", *ANSWERS, "")
    result = "Probleme Examen Nr_1 (1-10) Grupa 3112Ș.rez"
    seed = "Seed_1 (1-10) Grupa 3112Ș.dat"
    # Wine's dialog moves the current directory to the folder it shows, even when cancelled.
    folder = wait_for_file(desktop, [folder, os.path.join(folder, "Dat")], seed, "3-manual")
    key_closes_the_window(desktop, process, console, "Return", "3-manual")
    same_run_with_redirected_input(desktop, program, folder, "", "3112Ș\n5\n" +
                                   "\n".join(ANSWERS) + "\n", result, seed,
                                   os.path.join(build, "piped-3"))


def scenario_error_stop_waits(desktop, folder):
    """An error stop in the program's own window: its message stays until a key is pressed."""
    process = start(desktop, folder)
    cancel_group_dialog(desktop, "4-error")
    console = console_of(desktop, "4-error")
    desktop.type_lines("3112", "5", "12")
    time.sleep(2)
    check(process.poll() is None, "the error stop ended without a key")
    key_closes_the_window(desktop, process, console, "x", "4-error", status=1)


def scenario_limit_stop_from_cmd(desktop, program_zip, build):
    """Ten result files of one name: the message box, a key closes it, nothing is written.
    Started from cmd, whose next command line must not begin with the key of the wait."""
    folder = unpack(program_zip, os.path.join(build, "limit"))
    base = "Probleme Examen Nr_2 (1-10) Grupa 3112"
    names = [base + ".rez"] + ["%s[%d].rez" % (base, i) for i in range(1, 10)]
    # In the program's folder and in Dat, where Wine's dialog moves the current directory.
    data = os.path.join(folder, "Dat")
    for name in names:
        for place in (folder, data):
            with open(os.path.join(place, name), "wb") as out:
                out.write(b"earlier\r\n")
    # What the zip holds, with the ten earlier files: nothing more may be there afterwards but
    # the marker that cmd writes.
    before = sorted(os.listdir(folder))
    process = start(desktop, folder, "cmd", "/k", "alocare.exe")
    cancel_group_dialog(desktop, "5-limit")
    console = console_of(desktop, "5-limit", "cmd\\.exe$")
    desktop.type_lines("3112", "5", "2", "2", "1 10")
    box = desktop.wait_window("^%s$" % MESSAGE_BOX, "5-limit-message-box")
    desktop.click(box)
    desktop.keys("Return")
    desktop.wait_gone(box, "a key did not close the message box")
    desktop.click(console)
    desktop.screenshot("5-limit-press-any-key")
    desktop.keys("q")
    time.sleep(1)
    # The key must be gone: cmd's next command line is this one alone.
    desktop.type_lines("echo gol>dupa.txt")
    marker = os.path.join(folder, "dupa.txt")
    end = time.monotonic() + 10
    while not os.path.exists(marker) and time.monotonic() < end:
        time.sleep(0.2)
    desktop.screenshot("5-limit-cmd")
    # "qecho gol>dupa.txt" would leave an empty file and the message of an unknown command.
    check(os.path.exists(marker) and read(marker).strip() == b"gol",
          "the key of the wait stayed in the console's input: cmd did not run its command")
    # A message of --verify naming a file with a diacritic, for the screenshot: on the screen
    # through the Unicode console, its letters whole.
    desktop.type_lines('alocare.exe --verify "Grupa 3112Ș.rez"')
    time.sleep(1.5)
    desktop.screenshot("5-limit-cmd-verify")
    desktop.type_lines("exit")
    desktop.wait_gone(console, "cmd did not end")
    finished(process, 0, "limit stop")
    after = sorted(os.listdir(folder))
    check(after == sorted(before + ["dupa.txt"]),
          "the limit stop wrote: %s" % after)
    check(sorted(os.listdir(data)) == sorted([GROUP_FILE] + names),
          "the limit stop wrote: %s" % sorted(os.listdir(data)))
    check(all(read(os.path.join(place, name)) == b"earlier\r\n"
              for name in names for place in (folder, data)),
          "the limit stop changed an earlier file")


def scenario_diacritics(desktop, program_zip, build, program):
    """A folder and a group file whose names hold ș, ț, ă, deep enough that the group file's
    path has fewer than 260 characters, as Windows counts them, but more than 259 bytes of
    UTF-8: the dialog's choice must reach the program whole."""
    folder = unpack(program_zip, os.path.join(build, "Științe ăț", "ă" * 60, "ț" * 60))
    data = os.path.join(folder, "Dat")
    group = "grupă ț ș.txt"
    os.rename(os.path.join(data, GROUP_FILE), os.path.join(data, group))
    path = windows_path(os.path.join(data, group))
    check(len(path) < 260 < len(path.encode()), "the group file's path has %d characters, %d "
          "bytes" % (len(path), len(path.encode())))
    process = start(desktop, folder)
    choose_group_file(desktop, "6-diacritics")
    console = console_of(desktop, "6-diacritics")
    desktop.type_lines(*ANSWERS, "")
    wait_for_file(desktop, [data], SEED, "6-diacritics")
    key_closes_the_window(desktop, process, console, "q", "6-diacritics")
    check(sorted(os.listdir(data)) == sorted([group, RESULT, SEED]),
          "files written: %s" % sorted(os.listdir(data)))
    same_run_with_redirected_input(desktop, program, data, "Dat\\" + group,
                                   "\n".join(ANSWERS) + "\n", RESULT, SEED,
                                   os.path.join(build, "piped-6"))


def check_program_file(desktop, program, version):
    """/? prints the usage; the manifest and the version resource read back from the .exe."""
    # By its Windows name: given a Linux path, wine hands the program to start.exe, which would
    # take the /? for itself.
    usage = desktop.run("wine", windows_path(program), "/?", capture_output=True, stdin=subprocess.DEVNULL)
    check(usage.returncode == 0 and usage.stdout.startswith(b"Utilizare: alocare"),
          "alocare /? printed %r" % usage.stdout[:80])
    windres = shutil.which("x86_64-w64-mingw32-windres")
    check(windres is not None, "x86_64-w64-mingw32-windres is missing")
    resources = subprocess.run([windres, "-i", program, "-O", "rc"], capture_output=True,
                               text=True, check=True).stdout
    numbers = version.replace(".", ", ") + ", 0"
    for expected in ['level=""asInvoker""', ">true</longPathAware>",
                     "8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a", "FILEVERSION " + numbers,
                     "PRODUCTVERSION " + numbers, 'VALUE "ProductName", "alocare"',
                     'VALUE "FileVersion", "%s"' % version,
                     'VALUE "ProductVersion", "%s"' % version, 'VALUE "FileDescription"']:
        check(expected in resources, "%s: no %s in its resources" % (program, expected))


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    zip64, zip32, build = sys.argv[1], sys.argv[2], os.path.abspath(sys.argv[3])
    version = re.search(r"alocare-(.+)-win64\.zip$", zip64).group(1)
    for program_zip in (zip64, zip32):
        check(os.path.isfile(program_zip), "no " + program_zip)
    started = time.monotonic()
    failures = []
    for architecture, program_zip in (("win64", zip64), ("win32", zip32)):
        folder = os.path.join(build, architecture)
        os.makedirs(folder, exist_ok=True)
        desktop = Desktop(folder, architecture)
        try:
            program = os.path.join(unpack(program_zip, os.path.join(folder, "program")),
                                   "alocare.exe")
            check_program_file(desktop, program, version)
            scenarios = [lambda: scenario_new_and_again(desktop, program_zip, folder, program)]
            if architecture == "win64":
                unpacked = os.path.join(folder, "unpacked")
                scenarios += [lambda: scenario_manual_entry(desktop, unpacked, folder, program),
                              lambda: scenario_error_stop_waits(desktop, unpacked),
                              lambda: scenario_limit_stop_from_cmd(desktop, program_zip, folder),
                              lambda: scenario_diacritics(desktop, program_zip, folder, program)]
            else:
                scenarios = [lambda: new_allocation_from_the_dialog(
                    desktop, unpack(program_zip, os.path.join(folder, "unpacked")), "1-new")]
            for scenario in scenarios:
                scenario()
        except (Failure, subprocess.SubprocessError) as failure:
            failures.append("%s: %s" % (architecture, failure))
            print("FAIL %s: %s (screens in %s)" % (architecture, failure, desktop.screens))
        finally:
            desktop.close()
    print("windows_gui: %s in %.0f s" % ("failed" if failures else "passed",
                                         time.monotonic() - started))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    try:
        main()
    except Failure as failure:
        sys.exit("windows_gui: %s" % failure)
