#!/usr/bin/env bash
# The Linux and the Windows builds are one program: for the same answers and the same seed file
# they write the same result file and the same seed file, byte for byte, and say the same at
# the console; a seed file written by either one's new allocation is replayed by the other; and
# each one's --verify accepts the result files of both.
#
#   cross_platform.sh LINUX_PROGRAM WINDOWS_PROGRAM
#
# ALOCARE_EMULATOR, when set, is put before the Windows program only. Dates and times of day
# are compared by their shape, as the two runs do not end in the same second.
set -euo pipefail

linux=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
windows=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
work=$(mktemp -d "${TMPDIR:-/tmp}/alocare-cross.XXXXXX")
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT

group="Grupa 5 comparata"
result="Probleme Examen Nr_1 (1-10) $group.rez"
seed="Seed_1 (1-10) $group.dat"

# A working folder with a group file of 25 students (three passes over the range 1-10), some
# of them with diacritics in UTF-8 and in the Windows code page, and a seed file of three
# groups as a teacher's editor may leave it.
prepare() {
  mkdir -p "$1/Dat"
  {
    printf '%s\r\n' "$group"
    for k in $(seq 1 22); do printf '%d. Student %d\r\n' "$k" "$k"; done
    printf '23. \xc8\x98tefan P\xc4\x83dure\r\n'
    printf '24. \xaatefan \xc3ndrei\r\n'
    printf '25. Ana-Maria Pop\r\n'
  } >"$1/Dat/grupa.txt"
  printf ' seed_1:\r\n 12345 67890\r\n seed_2:\r\n 2147483562, 1\r\n' >"$1/Dat/seeds.dat"
  printf ' seed_3:\r\n 13579\r\n 24680\r\n' >>"$1/Dat/seeds.dat"
}

# run PROGRAM FOLDER ANSWERS: one run in FOLDER; its console transcript goes beside it.
run() {
  local program=$1 folder=$2 answers=$3 emulator=
  [ "$program" = "$windows" ] && emulator=${ALOCARE_EMULATOR:-}
  # shellcheck disable=SC2086
  (cd "$folder" && printf '%b' "$answers" | $emulator "$program" >"$folder.stdout")
}

shape() {
  sed -E 's/[0-9]{4}-[0-9]{2}-[0-9]{2}   [0-9]{2}:[0-9]{2}:[0-9]{2}/YYYY-MM-DD   hh:mm:ss/g' "$1"
}
# The report up to its date line: the table and the sections of the allocation.
body() { sed -n '1,/^ [0-9]\{4\}-[0-9][0-9]-[0-9][0-9]   /p' "$1" | sed '$d'; }
writable() { [ -n "$(find "$1" -perm /222)" ]; }

status=0
fail() {
  echo "FAIL cross-platform: $*"
  status=1
}

# 1. The same re-allocation on both.
reallocation='Dat/grupa.txt\n1\n1\n1 10\nR\nDat/seeds.dat\n'
for side in linux windows; do
  prepare "$work/$side"
  run "${!side}" "$work/$side" "$reallocation"
done
cmp -s "$work/linux/$seed" "$work/windows/$seed" || fail "the seed files differ"
if ! cmp -s <(shape "$work/linux/$result") <(shape "$work/windows/$result"); then
  fail "the result files differ"
  diff <(shape "$work/linux/$result" | cat -A) <(shape "$work/windows/$result" | cat -A) | head -20
fi
# The Windows console ends its lines in CR LF.
console() { shape "$1" | tr -d '\r' | cat -A; }
if ! diff <(console "$work/linux.stdout") <(console "$work/windows.stdout") >/dev/null; then
  fail "the console transcripts differ"
  diff <(console "$work/linux.stdout") <(console "$work/windows.stdout") | head -20
fi
for side in linux windows; do
  if writable "$work/$side/$result"; then fail "the $side result file is not read-only"; fi
  if ! writable "$work/$side/$seed"; then fail "the $side seed file is read-only"; fi
done

# 2. A new allocation by one, replayed by the other: the same rows, the same seed groups.
new_allocation='Dat/grupa.txt\n1\n1\n1 10\n\n'
replay='Dat/grupa.txt\n1\n1\n1 10\nR\nDat/chosen.dat\n'
for pair in "linux windows" "windows linux"; do
  read -r first second <<<"$pair"
  rm -rf "$work/new" "$work/replay"
  prepare "$work/new"
  prepare "$work/replay"
  run "${!first}" "$work/new" "$new_allocation"
  cp "$work/new/$seed" "$work/replay/Dat/chosen.dat"
  run "${!second}" "$work/replay" "$replay"
  if ! diff <(body "$work/new/$result") <(body "$work/replay/$result") >/dev/null; then
    fail "a new allocation by $first is not replayed by $second"
    diff <(body "$work/new/$result") <(body "$work/replay/$result") | head -20
  fi
  cmp -s "$work/new/$seed" "$work/replay/$seed" ||
    fail "$second did not write back the seed groups of $first"
  rows=$(body "$work/replay/$result" | grep -c '^ *[0-9]\+     ' || true)
  [ "$rows" = 25 ] || fail "$rows rows in the replay by $second, expected 25"
  # Each build's check accepts the result files of the other, against their seed files.
  for program_side in "$first" "$second"; do
    emulator=
    [ "$program_side" = windows ] && emulator=${ALOCARE_EMULATOR:-}
    for folder in "$work/new" "$work/replay"; do
      # shellcheck disable=SC2086
      (cd "$folder" && $emulator "${!program_side}" --verify "$result" >/dev/null) ||
        fail "$program_side does not verify the result file of $(basename "$folder") by $first/$second"
    done
  done
done

[ "$status" = 0 ] && echo "ok cross-platform: the Linux and Windows builds agree byte for byte"
exit "$status"
