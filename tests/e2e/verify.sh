#!/usr/bin/env bash
# The check of result files (alocare --verify) on the real program:
#
# - every golden result file of the whole-program cases that has a seed file of real seeds
#   beside it verifies, each one counted (those beside the "<clock seeds>" placeholder or
#   without a seed file, and the inputs of the check's own cases, are the only ones passed over);
# - result files made here verify: a new allocation in three passes with names in UTF-8, a
#   re-allocation from its seed file, a counter name ([3]), a manual entry without names;
# - the check writes nothing: no file appears or changes, a read-only result file stays so;
# - a table of tampered result files, each found on the right line, and a seed file with a
#   group missing, refused with the line where the group is missing.
#
#   verify.sh PROGRAM CASES_DIR
#
# ALOCARE_EMULATOR, when set, is put before the program.
set -uo pipefail

program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
cases=$(cd "$2" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/alocare-verify.XXXXXX")
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT

failed=0
fail() {
  echo "FAIL $*"
  failed=1
}

# Runs the program in the current folder; its output without the carriage returns that a
# Windows console adds goes to out.txt and err.txt outside the folder.
alocare() { ${ALOCARE_EMULATOR:-} "$program" "$@" >"$work/out.txt" 2>"$work/err.txt"; }
stdout() { tr -d '\r' <"$work/out.txt"; }
stderr() { tr -d '\r' <"$work/err.txt"; }

# The files of the current folder with their permissions: the check must leave them alone.
snapshot() { find . -type f -printf '%p %m\n' | sort; find . -type f -exec md5sum {} + | sort; }

# Verifies REZ [DAT] in the current folder, expecting `status`; checks that nothing changed.
verify() {
  local want=$1
  shift
  local before after status
  before=$(snapshot)
  alocare --verify "$@"
  status=$?
  after=$(snapshot)
  if [ "$before" != "$after" ]; then
    fail "--verify $*: the folder changed"
    return 1
  fi
  if [ "$status" != "$want" ]; then
    fail "--verify $*: status $status, expected $want"
    stdout
    stderr
    return 1
  fi
  return 0
}

# The first line that the verdict reports as different.
first_reported_line() { stdout | sed -n 's/^  linia \([0-9]*\):.*/\1/p' | head -1; }

# --- Golden result files ----------------------------------------------------------------------
# Every result file a case's run wrote beside a seed file of real seeds must verify: the check
# finds the seed file by its own rule among the seed files of the folder. Counted: a golden
# that does not verify fails, and so does a golden passed over for any reason but these (a
# seed file of the clock's seeds, or none at all: a run stopped before it was written).
verified=0
goldens=0
while IFS= read -r rez; do
  folder=$(dirname "$rez")
  name=$(basename "$rez")
  # The result files of the check's own cases are its inputs, not files a run wrote.
  case_dir=${folder%%/expected/files*}
  if [ -f "$case_dir/args" ] && [ "$(head -n 1 "$case_dir/args")" = "--verify" ]; then continue; fi
  # A result file the case was given (an earlier run's, often a stand-in) is no run's output.
  [ -f "$case_dir/given/${rez#"$case_dir"/expected/files/}" ] && continue
  seeds=$(find "$folder" -maxdepth 1 -name 'Seed_*.dat' | sort)
  [ -n "$seeds" ] || continue
  clock=0
  while IFS= read -r seed; do grep -q '<clock seeds>' "$seed" && clock=1; done <<<"$seeds"
  [ "$clock" = 0 ] || continue
  goldens=$((goldens + 1))
  copy="$work/golden"
  rm -rf "$copy" && mkdir -p "$copy"
  # A golden file holds the date by its shape; the check wants a real date there.
  sed 's/YYYY-MM-DD   hh:mm:ss/2013-01-06   14:05:09/' "$rez" >"$copy/$name"
  while IFS= read -r seed; do cp "$seed" "$copy/"; done <<<"$seeds"
  chmod a-w "$copy/$name"
  if (cd "$copy" && verify 0 "$name"); then
    verified=$((verified + 1))
  else
    fail "golden $rez does not verify"
  fi
  if [ -n "$(find "$copy/$name" -perm /222)" ]; then fail "golden $name became writable"; fi
  chmod -R u+w "$copy"
done < <(find "$cases" -path '*/expected/files/*.rez' | sort)
if [ "$goldens" = 0 ] || [ "$verified" != "$goldens" ]; then
  fail "$verified of $goldens golden result files with real seeds verified"
fi

# --- Result files made here -------------------------------------------------------------------
runs="$work/runs"
mkdir -p "$runs/Dat"
cd "$runs" || exit 1
{
  printf 'Grupa 7 anul I\r\n'
  printf '1. \xc8\x98tefan Ionescu\r\n'
  printf '2. Ioana Dumitra\xc8\x99cu\r\n'
  printf '3. Radu Constantinescu-B\xc4\x83l\xc4\x83nescu\r\n'
  printf '4. Bartholomew Alexander Constantinescu\r\n'
  for k in $(seq 5 25); do printf '%d. Student %d\r\n' "$k" "$k"; done
} >Dat/grupa.txt
base="Probleme Examen Nr_1 (1-10) Grupa 7 anul I"
seedbase="Seed_1 (1-10) Grupa 7 anul I"
new_run() { printf 'Dat/grupa.txt\n1\n3\n1 10\n\n' | ${ALOCARE_EMULATOR:-} "$program" >/dev/null 2>&1; }

new_run
if verify 0 "$base.rez"; then
  stdout | grep -q "25 randuri, 3 treceri\.$" || fail "three-pass verdict: $(stdout)"
fi
cp "$seedbase.dat" Dat/primul.dat
printf 'Dat/grupa.txt\n1\n3\n1 10\nR\nDat/primul.dat\n' | ${ALOCARE_EMULATOR:-} "$program" >/dev/null 2>&1
if verify 0 "$base[1].rez"; then
  stdout | grep -q "re-alocare, cu 'primul.dat'\.$" || fail "re-allocation verdict: $(stdout)"
fi
new_run
new_run
verify 0 "$base[3].rez"
verify 0 "$(pwd)/$base[2].rez"
# Another run, from seeds that the clock does not give: its seed file does not fit the others.
# (Two runs from the clock can draw the same seeds: the clock's seconds plus the milliseconds
# since the start can come out equal.)
printf ' seed_%d:\r\n %11d %11d\r\n' 1 12345 67890 2 13579 24680 3 1 1 >Dat/alta.dat
printf 'Dat/grupa.txt\n1\n3\n1 10\nR\nDat/alta.dat\n' | ${ALOCARE_EMULATOR:-} "$program" >/dev/null 2>&1
verify 0 "$base[4].rez"
verify 3 "$base[3].rez" "$seedbase[4].dat"

printf '\n3112\n4\n2\n1\n1 10\n\n' | ${ALOCARE_EMULATOR:-} "$program" >/dev/null 2>&1
verify 0 "Probleme Examen Nr_2 (1-10) Grupa 3112.rez"

# --- Tampered result files --------------------------------------------------------------------
# Each case edits a copy of the three-pass result file (rows on lines 11 to 35) with an awk
# program and names the line where the check must find the first difference.
tampered="$work/tampered"
mkdir -p "$tampered"
original="$runs/$base.rez"
seed="$runs/$seedbase.dat"
# The line where two files first differ.
first_difference() { cmp "$1" "$2" | sed -n 's/.* line \([0-9]*\)$/\1/p'; }
other_line=$(first_difference "$original" "$runs/$base[4].rez")

check_tampered() {
  local label=$1 program_text=$2 want_line=$3 seed_file=$4
  rm -rf "${tampered:?}"/*
  awk "$program_text" "$original" >"$tampered/$base.rez"
  cp "$seed_file" "$tampered/$seedbase.dat"
  chmod a-w "$tampered/$base.rez"
  (
    cd "$tampered" || exit 1
    verify 3 "$base.rez" || exit 1
    line=$(first_reported_line)
    if [ "$line" != "$want_line" ]; then
      echo "first difference on line $line, expected $want_line"
      stdout
      exit 1
    fi
  ) || fail "$label: not caught on its line"
  chmod -R u+w "$tampered"
}

# A number one more (or one less) in its last field, which is two columns wide.
bump='function bump(row,   n, m) { n = substr(row, length(row) - 2, 2) + 0; m = n == 10 ? 9 : n + 1;
  return substr(row, 1, length(row) - 3) sprintf("%2d", m) "\r" }'
check_tampered "a row's number changed" "$bump"' NR == 13 { print bump($0); next } { print }' 13 "$seed"
check_tampered "two rows' numbers swapped" '
  NR == 11 { a = $0; next }
  NR == 12 { b = $0; sa = substr(a, length(a) - 2); sb = substr(b, length(b) - 2)
             print substr(a, 1, length(a) - 3) sb; print substr(b, 1, length(b) - 3) sa; next }
  { print }' 11 "$seed"
# The date line holds a real date and time, in its shape.
date_line=$(grep -n '^ [0-9]\{4\}-' "$original" | cut -d: -f1)
check_tampered "the date line replaced by a text" \
  "NR == $date_line { print \" ieri\r\"; next } { print }" "$date_line" "$seed"
check_tampered "the date line holding 30 February" \
  "NR == $date_line { print \" 2026-02-30   10:00:00\r\"; next } { print }" "$date_line" "$seed"
check_tampered "the date line holding 24 o'clock" \
  "NR == $date_line { print \" 2026-01-30   24:00:00\r\"; next } { print }" "$date_line" "$seed"

# Counts that the file does not hold, or that no run can have, are refused before the replay
# is sized by them, in the check's own words.
check_refused() {
  local label=$1 program_text=$2 message=$3
  rm -rf "${tampered:?}"/*
  awk "$program_text" "$original" >"$tampered/$base.rez"
  cp "$seed" "$tampered/$seedbase.dat"
  (
    cd "$tampered" || exit 1
    verify 4 "$base.rez" || exit 1
    [ "$(stderr)" = "alocare: Eroare de intrare: fisierul '$base.rez', $message" ] ||
      { stderr; exit 1; }
  ) || fail "$label: not refused as expected"
}
check_refused "a row removed" 'NR == 14 { next } { print }' \
  "linia 2: numarul de studenti din antet (25) nu corespunde randurilor tabelului (24)."
check_refused "a row added" '{ print } NR == 15 { print }' \
  "linia 2: numarul de studenti din antet (25) nu corespunde randurilor tabelului (26)."
check_refused "a student count of 2000000000" \
  'NR == 2 { print " Numar de Studenti:2000000000\r"; next } { print }' \
  "linia 2: se astepta cel mult 30 studenti (de trei ori cele 10 probleme ale domeniului 1-10), s-a gasit 2000000000."
check_tampered "the range in the header changed" \
  'NR == 7 { print " Numere Probleme: 1-11  (11 probleme)\r"; next } { print }' 7 "$seed"
check_tampered "the examination number in the header changed" \
  'NR == 4 { print " Problema de Examen Nr.: 2\r"; next } { print }' 4 "$seed"
check_tampered "the seed file of another run" '{ print }' "$other_line" "$runs/$seedbase[4].dat"

# What the check cannot see: a name edited in place is rendered again from the file itself.
rm -rf "${tampered:?}"/*
sed 's/Student 7 /Student 8 /' "$original" >"$tampered/$base.rez"
cp "$seed" "$tampered/$seedbase.dat"
(cd "$tampered" && verify 0 "$base.rez") || fail "a name edited in place is expected to pass"

# A seed file with its third group missing: refused, naming the line where it should be.
rm -rf "${tampered:?}"/*
cp "$original" "$tampered/$base.rez"
head -n 4 "$seed" >"$tampered/$seedbase.dat"
(
  cd "$tampered" || exit 1
  verify 4 "$base.rez" || exit 1
  stderr | grep -q "fisierul '$seedbase.dat', linia 5: .*sfarsitul fisierului" ||
    { stderr; exit 1; }
) || fail "a seed group missing: not refused on line 5"

# A missing seed file, a missing result file (said to be missing, whatever its name), and a
# wrong command line.
(cd "$tampered" && rm "$seedbase.dat" && verify 4 "$base.rez") || fail "a missing seed file"
missing="'nope.rez' nu poate fi deschis pentru citire: fisierul nu exista"
(cd "$tampered" && verify 4 nope.rez && stderr | grep -q "$missing") ||
  fail "a missing result file: $(stderr)"
(cd "$tampered" && verify 2 "$base.rez" --student 0) || fail "--student 0"
(cd "$tampered" && verify 2) || fail "--verify without a file"

[ "$failed" = 0 ] && echo "ok verify: all $verified golden result files with real seeds, new, re-allocated, counter, manual and tampered files"
exit "$failed"
