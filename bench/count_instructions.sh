#!/usr/bin/env bash
# Counts the machine instructions of one whole run of the program under callgrind: the largest
# run it is built for (3000 students, range 0 to 999, three full passes, a re-allocation from
# a seed file of three groups), from process start to exit. Builds nothing.
#
#   count_instructions.sh [--typed] PROGRAM [CALLGRIND_OUT]
#
# The students come from a group file of 3000 named students; with --typed the group is typed
# at the console instead (3000 students without names, the smaller report). Prints the total
# instruction count ("Ir") on one line. With CALLGRIND_OUT the profile is kept there for
# callgrind_annotate; otherwise it is dropped with the scratch folder.
set -euo pipefail

typed=false
if [ "${1:-}" = --typed ]; then
  typed=true
  shift
fi
if [ $# -lt 1 ] || [ ! -x "$1" ]; then
  echo "usage: $0 [--typed] PROGRAM [CALLGRIND_OUT]" >&2
  exit 2
fi
command -v valgrind >/dev/null || { echo "$0: valgrind is not installed" >&2; exit 2; }

program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
work=$(mktemp -d "${TMPDIR:-/tmp}/alocare-count.XXXXXX")
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
profile=$work/callgrind.out
if [ $# -ge 2 ]; then profile=$(cd "$(dirname "$2")" && pwd)/$(basename "$2"); fi

# The group file: a group line and 3000 students with names of varying length.
mkdir "$work/Dat"
{
  printf 'Grupa 3112 anul II\r\n'
  for ((i = 1; i <= 3000; i++)); do printf '%d. Student Numarul %d Prenume%*s\r\n' "$i" "$i" $((i % 12)) ''; done
} >"$work/Dat/grupa.txt"
# The seed file of a three-pass run.
printf ' seed_1:\r\n       12345       67890\r\n seed_2:\r\n       13579       24680\r\n seed_3:\r\n           1           1\r\n' \
  >"$work/Dat/seeds.dat"

# The answers: the group file (or none, then the group 3112 of 3000 students), examination 1,
# set 1, range 0-999, re-allocation from the seed file.
if $typed; then
  printf '\n3112\n3000\n1\n1\n0 999\nR\nDat/seeds.dat\n' >"$work/input"
else
  printf 'Dat/grupa.txt\n1\n1\n0 999\nR\nDat/seeds.dat\n' >"$work/input"
fi

(cd "$work" && valgrind --tool=callgrind --callgrind-out-file="$profile" "$program" \
   <"$work/input" >"$work/stdout" 2>"$work/valgrind.log") || {
  echo "$0: the run failed:" >&2
  cat "$work/valgrind.log" >&2
  exit 1
}
ls "$work"/*.rez >/dev/null 2>&1 || { echo "$0: the run wrote no result file" >&2; exit 1; }
sed -n 's/^==[0-9]*== Collected : \([0-9]*\).*/\1/p' "$work/valgrind.log"
