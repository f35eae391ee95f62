# Shared by the fault scripts: a fresh working folder with a group file and a seed file, runs
# of the real program (optionally under the fault library), and checks that report every
# failure and set the exit status. Sourced; the script sets PROGRAM and PRELOAD from its
# arguments first.
set -uo pipefail

PROGRAM=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
PRELOAD=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
WORK=$(mktemp -d "${TMPDIR:-/tmp}/alocare-faults.XXXXXX")
trap 'chmod -R u+w "$WORK" 2>/dev/null; rm -rf "$WORK"' EXIT
FAILED=0

# The result and seed file names of the runs below (group "Grupa 5", examination 1, range 1-5).
RESULT="Probleme Examen Nr_1 (1-5) Grupa 5"
SEED="Seed_1 (1-5) Grupa 5"

fail() {
  echo "FAIL $(basename "$0" .sh): $*"
  FAILED=1
}

# A fresh folder $WORK/$1 holding Dat/grupa.txt (7 students, so the range 1-5 takes two
# passes) and Dat/seed.dat (two seed groups); prints nothing. The run's folder is then $CASE.
new_case() {
  CASE="$WORK/$1"
  mkdir -p "$CASE/Dat"
  printf 'Grupa 5\r\n1. Ana Pop\r\n2. Ion Ionescu\r\n3. Dan Vasile\r\n4. Maria Rusu\r\n5. Elena Stan\r\n6. Mihai Toma\r\n7. Vlad Moraru\r\n' >"$CASE/Dat/grupa.txt"
  printf ' seed_1:\r\n       12345       67890\r\n seed_2:\r\n       13579       24680\r\n' >"$CASE/Dat/seed.dat"
}

# The answers of a re-allocation from Dat/seed.dat, and of a new allocation (clock seeds).
REALLOCATION=$'1\n1\n1\n1 5\nR\nDat/seed.dat\n'
NEW_ALLOCATION=$'1\n1\n1\n1 5\n\n'

# Runs the program in $CASE with the answers $1, byte for byte, and the environment
# assignments that follow (KEY=value ...); the console goes to $CASE.out and $CASE.err, the
# status to STATUS.
run_program() {
  printf '%s' "$1" >"$CASE.in"
  shift
  (cd "$CASE" && env "$@" "$PROGRAM" <"$CASE.in" >"$CASE.out" 2>"$CASE.err")
  STATUS=$?
}

# The first $1 lines of the answers $2, each with its line end.
first_lines() {
  local lines
  lines=$(head -n "$1" <<<"$2"; echo .)
  printf '%s' "${lines%.}"
}

# Like run_program, with the fault library preloaded.
run_with_faults() {
  local answers=$1
  shift
  run_program "$answers" LD_PRELOAD="$PRELOAD" "$@"
}

# The files of $CASE, one relative path a line, sorted.
files_of() { (cd "$CASE" && find . -type f | sed 's|^\./||' | LC_ALL=C sort); }

expect_status() { [ "$STATUS" = "$1" ] || fail "${CONTEXT:-}: exit status $STATUS, expected $1"; }

# The error output must be the one line $1.
expect_error() {
  local actual
  actual=$(cat "$CASE.err")
  [ "$actual" = "$1" ] || fail "${CONTEXT:-}: error output differs:
  expected: $1
  actual:   $actual"
}

# The folder must hold exactly the files given, one per line in $1 (sorted as files_of does).
expect_files() {
  local expected
  expected=$(printf '%s\n' "$1" | LC_ALL=C sort)
  if [ "$(files_of)" != "$expected" ]; then
    fail "${CONTEXT:-}: the folder holds other files:"
    diff <(echo "$expected") <(files_of) | sed 's/^/    /'
  fi
}

# Read-only means no write permission bit at all (root ignores the bits when writing).
is_read_only() { [ -z "$(find "$CASE/$1" -perm /222)" ]; }
expect_read_only() { is_read_only "$1" || fail "${CONTEXT:-}: $1 is writable, expected read-only"; }
expect_writable() { is_read_only "$1" && fail "${CONTEXT:-}: $1 is read-only, expected writable"; return 0; }

expect_same() {  # FILE COPY: the file still holds exactly what the copy holds
  cmp -s "$CASE/$1" "$2" || fail "${CONTEXT:-}: $1 was changed"
}

expect_result_file() {  # NAME: the console names NAME as the run's result file
  grep -qF " Fisier de iesire: $1" "$CASE.out" || fail "${CONTEXT:-}: the run did not write $1"
}

expect_size() {
  local size
  size=$(stat -c %s "$CASE/$1" 2>/dev/null || echo missing)
  [ "$size" = "$2" ] || fail "${CONTEXT:-}: $1 holds $size bytes, expected $2"
}

finish() {
  [ "$FAILED" = 0 ] && echo "ok $(basename "$0" .sh)"
  exit "$FAILED"
}
