#!/usr/bin/env bash
# The verify page (alocare-verifica.html) in a real browser: headless Chromium (Debian's),
# driven by puppeteer-core from npm (no browser of its own is downloaded). The Linux program
# makes result and seed files here: one pass with names in UTF-8, three passes, a re-allocation,
# a counter name ([3]), a student number the file does not have, a tampered file (one number
# changed), an empty result file, a seed file short of a group, and 3000 students in the range
# 0 to 999. For each, verify_page.js opens the page from file://, hands it the two files
# (through the file inputs, or dropped onto the page) and a student number, and requires the
# text the page shows and the exit status to be those of `alocare --verify REZ DAT --student N`
# on the same files, byte for byte; no request may leave the page. The screenshots stay in
# OUTPUT_DIR.
#
#   verify_page.sh PROGRAM PAGE OUTPUT_DIR
#
# CHROMIUM names the browser (default: /usr/bin/chromium).
set -euo pipefail

program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
page=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
output=$3
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$output"
output=$(cd "$output" && pwd)

# puppeteer-core, once, into the output folder; the version speaks the DevTools protocol of the
# Chromium of Debian 12 and runs on its node.
puppeteer_version=24.43.1
if [ "$(cat "$output/node_modules/puppeteer-core/.alocare-version" 2>/dev/null)" != "$puppeteer_version" ]; then
  PUPPETEER_SKIP_DOWNLOAD=1 npm install --prefix "$output" --no-save --no-audit --no-fund \
    --loglevel=error "puppeteer-core@$puppeteer_version" >/dev/null
  echo "$puppeteer_version" >"$output/node_modules/puppeteer-core/.alocare-version"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/alocare-page.XXXXXX")
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT

# The cases, one a line: folder, result file, seed file, student, how the page gets the files
# (inputs or drop), the program's exit status, the file of what it printed.
cases="$work/cases.tsv"
: >"$cases"
# Adds the case LABEL of REZ and DAT in FOLDER with student STUDENT, handed over by VIA, after
# running the program on it, which must end with status WANT: its standard output then its error
# output are what the page must show.
add_case() {
  local label=$1 want=$2 folder=$3 rez=$4 dat=$5 student=$6 via=$7
  local expected="$work/expected-$label.txt" status=0
  (cd "$folder" && "$program" --verify "$rez" "$dat" ${student:+--student "$student"} \
     >"$expected.out" 2>"$expected.err") || status=$?
  cat "$expected.out" "$expected.err" >"$expected"
  if [ "$status" != "$want" ]; then
    echo "FAIL $label: the program ended with status $status, expected $want:"
    cat "$expected"
    exit 1
  fi
  printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$label" "$folder" "$rez" "$dat" "$student" "$via" \
    "$status" "$expected" >>"$cases"
}

# Writes a group file of N students, the first four with diacritics in UTF-8, to FILE, with the
# group line GROUP (the file names take it).
group_file() {
  local count=$1 file=$2 group=${3:-Grupa 7 anul I}
  {
    printf '%s\r\n' "$group"
    printf '1. \xc8\x98tefan Ionescu\r\n'
    printf '2. Ioana Dumitra\xc8\x99cu\r\n'
    printf '3. Radu Constantinescu-B\xc4\x83l\xc4\x83nescu\r\n'
    printf '4. \xc8\x9aurcanu Mihaela\r\n'
    for k in $(seq 5 "$count"); do printf '%d. Student %d\r\n' "$k" "$k"; done
  } >"$file"
}
# Runs a new allocation in the current folder: group file, exam 1, set 3, the range, new.
new_run() { printf 'Dat/grupa.txt\n1\n3\n%s\n\n' "$1" | "$program" >/dev/null 2>&1; }

base="Probleme Examen Nr_1 (1-10) Grupa 7 anul I"
seedbase="Seed_1 (1-10) Grupa 7 anul I"

# One pass, and file names with diacritics: the group line is "Grupa 7 Științe".
one="$work/o trecere"
science=$'Grupa 7 \xc8\x98tiin\xc8\x9be'
mkdir -p "$one/Dat" && group_file 7 "$one/Dat/grupa.txt" "$science"
(cd "$one" && new_run "1 10")
add_case one-pass 0 "$one" "Probleme Examen Nr_1 (1-10) $science.rez" "Seed_1 (1-10) $science.dat" 2 inputs
add_case no-such-student 2 "$one" "Probleme Examen Nr_1 (1-10) $science.rez" \
  "Seed_1 (1-10) $science.dat" 99 inputs

three="$work/trei treceri"
mkdir -p "$three/Dat" && group_file 25 "$three/Dat/grupa.txt"
(
  cd "$three"
  new_run "1 10"
  cp "$seedbase.dat" Dat/primul.dat
  printf 'Dat/grupa.txt\n1\n3\n1 10\nR\nDat/primul.dat\n' | "$program" >/dev/null 2>&1
  new_run "1 10"
  new_run "1 10"
)
add_case three-passes 0 "$three" "$base.rez" "$seedbase.dat" 23 drop
add_case re-allocation 0 "$three" "$base[1].rez" "$seedbase[1].dat" 12 inputs
add_case counter 0 "$three" "$base[3].rez" "$seedbase[3].dat" 5 inputs

tampered="$work/modificat"
mkdir -p "$tampered"
# Line 13, the third row: its problem number (two columns at the end) one more, or 9 for 10.
awk 'NR == 13 { n = substr($0, length($0) - 2, 2) + 0; m = n == 10 ? 9 : n + 1
                print substr($0, 1, length($0) - 3) sprintf("%2d", m) "\r"; next } { print }' \
  "$three/$base.rez" >"$tampered/$base.rez"
cp "$three/$seedbase.dat" "$tampered/"
add_case tampered 3 "$tampered" "$base.rez" "$seedbase.dat" 3 inputs

# Files the check cannot read: an empty result file, and a seed file without its third group.
unreadable="$work/de necitit"
mkdir -p "$unreadable"
: >"$unreadable/$base.rez"
head -n 4 "$three/$seedbase.dat" >"$unreadable/$seedbase.dat"
cp "$three/$base.rez" "$unreadable/$base[1].rez"
add_case empty-result 4 "$unreadable" "$base.rez" "$seedbase.dat" "" inputs
add_case seed-group-missing 4 "$unreadable" "$base[1].rez" "$seedbase.dat" 1 drop

large="$work/mare"
mkdir -p "$large/Dat" && group_file 3000 "$large/Dat/grupa.txt"
(cd "$large" && new_run "0 999")
add_case 3000-students 0 "$large" "Probleme Examen Nr_1 (0-999) Grupa 7 anul I.rez" \
  "Seed_1 (0-999) Grupa 7 anul I.dat" 2999 inputs

NODE_PATH="$output/node_modules" node "$here/verify_page.js" "$page" "$cases" "$output"
