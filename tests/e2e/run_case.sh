#!/usr/bin/env bash
# Runs the real program on one scripted case and compares everything it leaves behind.
#
#   run_case.sh PROGRAM CASE_DIR
#
# A case folder holds:
#   input             what is typed at the console (standard input is a pipe)
#   args              the command-line arguments, one per line (optional; none when absent)
#   given/            files put into the fresh working folder before the run (optional)
#   expected/stdout   the console transcript
#   expected/stderr   the error output (optional; empty when absent)
#   expected/status   the exit status (optional; 0 when absent)
#   expected/files/   every file the working folder must hold afterwards, byte for byte
#   expected/readonly the files (one per line) that must be read-only; all others writable
# Date and time of day ("2013-01-06   14:05:09") are compared by their shape only: the expected
# files carry "YYYY-MM-DD   hh:mm:ss" in their place. Likewise an expected seed file of a new
# allocation carries "<clock seeds>" where the clock's seed pair stands. ALOCARE_EMULATOR, when set, is put before
# the program (a cross-built program runs under an emulator); carriage returns that the
# platform's console adds are ignored in the transcripts.
set -uo pipefail

program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
case_dir=$(cd "$2" && pwd)
name=$(basename "$case_dir")
work=$(mktemp -d "${TMPDIR:-/tmp}/alocare-e2e.XXXXXX")
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT

if [ -d "$case_dir/given" ]; then cp -R "$case_dir/given/." "$work/"; fi
input="$case_dir/input"
[ -f "$input" ] || input=/dev/null

args=()
if [ -f "$case_dir/args" ]; then mapfile -t args <"$case_dir/args"; fi
# shellcheck disable=SC2086
(cd "$work" && ${ALOCARE_EMULATOR:-} "$program" "${args[@]}" <"$input" >"$work.stdout" 2>"$work.stderr")
status=$?
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work" "$work.stdout" "$work.stderr"' EXIT

failed=0
fail() {
  echo "FAIL $name: $*"
  failed=1
}

shape() {
  # Dates and times by their shape.
  sed -E 's/[0-9]{4}-[0-9]{2}-[0-9]{2}   [0-9]{2}:[0-9]{2}:[0-9]{2}/YYYY-MM-DD   hh:mm:ss/g' "$1"
}
seed_shape() {
  # The seed pairs of the clock by their shape: two values of the generator's range in I12.
  sed -E 's/^ {2,11}[1-9][0-9]{0,9} {2,11}[1-9][0-9]{0,9}(\r?)$/<clock seeds>\1/' "$1"
}
shape_console() { shape "$1" | tr -d '\r'; }

expected_status=0
[ -f "$case_dir/expected/status" ] && expected_status=$(cat "$case_dir/expected/status")
[ "$status" = "$expected_status" ] || fail "exit status $status, expected $expected_status"

if ! diff <(shape_console "$case_dir/expected/stdout") <(shape_console "$work.stdout") >/dev/null; then
  fail "console transcript differs:"
  diff <(shape_console "$case_dir/expected/stdout") <(shape_console "$work.stdout") | cat -A | head -40
fi
expected_stderr=/dev/null
[ -f "$case_dir/expected/stderr" ] && expected_stderr="$case_dir/expected/stderr"
if ! diff <(shape_console "$expected_stderr") <(shape_console "$work.stderr") >/dev/null; then
  fail "error output differs:"
  diff <(shape_console "$expected_stderr") <(shape_console "$work.stderr") | head -20
fi

expected_files="$case_dir/expected/files"
list() { if [ -d "$1" ]; then (cd "$1" && find . -type f | sort); fi; }
if ! diff <(list "$expected_files") <(list "$work") >/dev/null; then
  fail "the working folder holds other files:"
  diff <(list "$expected_files") <(list "$work")
fi
while IFS= read -r file; do
  [ -f "$work/$file" ] || continue
  compare=cat
  grep -q '<clock seeds>' "$expected_files/$file" && compare=seed_shape
  [[ "$file" == *.rez ]] && compare=shape
  if ! cmp -s <($compare "$expected_files/$file") <($compare "$work/$file"); then
    fail "$file differs:"
    diff <(shape "$expected_files/$file" | cat -A) <(shape "$work/$file" | cat -A) | head -40
  fi
done < <(list "$expected_files")

readonly_list="$case_dir/expected/readonly"
while IFS= read -r file; do
  [ -e "$work/$file" ] || continue
  wanted=writable
  if [ -f "$readonly_list" ] && grep -qxF "${file#./}" "$readonly_list"; then wanted=readonly; fi
  actual=writable
  # Read-only means no write permission bit at all (root ignores the bits when writing).
  if [ -z "$(find "$work/$file" -perm /222)" ]; then actual=readonly; fi
  [ "$actual" = "$wanted" ] || fail "$file is $actual, expected $wanted"
done < <(list "$work")

if [ "$failed" = 0 ]; then echo "ok $name"; fi
exit "$failed"
