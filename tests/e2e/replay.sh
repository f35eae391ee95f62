#!/usr/bin/env bash
# The replay promise: a new allocation (seeds from the clock) followed by a re-allocation from
# the seed file it wrote gives the same report rows and the same seed groups.
#
#   replay.sh PROGRAM STUDENTS
#
# The range is 1..10, so 4 students take one pass, 14 two and 25 three. ALOCARE_EMULATOR, when
# set, is put before the program.
set -euo pipefail

program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
students=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/alocare-replay.XXXXXX")
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
cd "$work"
mkdir Dat
{
  printf 'Grupa 5 replay\r\n'
  for k in $(seq 1 "$students"); do printf '%d. Student %d\r\n' "$k" "$k"; done
} >Dat/grupa.txt

run() { ${ALOCARE_EMULATOR:-} "$program" >/dev/null; }
printf '1\n1\n1\n1 10\n\n' | run
first="Probleme Examen Nr_1 (1-10) Grupa 5 replay.rez"
seed="Seed_1 (1-10) Grupa 5 replay.dat"
cp "$seed" first-seed.dat
printf '1\n1\n1\n1 10\nR\nfirst-seed.dat\n' | run
second="Probleme Examen Nr_1 (1-10) Grupa 5 replay[1].rez"
second_seed="Seed_1 (1-10) Grupa 5 replay[1].dat"

# The reports agree up to the date line; the re-allocation adds its note after it.
body() { sed -n '1,/^ [0-9]\{4\}-[0-9][0-9]-[0-9][0-9]   /p' "$1" | sed '$d'; }
status=0
if ! diff <(body "$first") <(body "$second"); then
  echo "FAIL replay of $students students: the rows differ"
  status=1
fi
if ! cmp -s first-seed.dat "$second_seed"; then
  echo "FAIL replay of $students students: the seed files differ"
  status=1
fi
groups=$(grep -c '^ seed_' first-seed.dat)
expected_groups=$(( students <= 10 ? 1 : students <= 20 ? 2 : 3 ))
if [ "$groups" != "$expected_groups" ]; then
  echo "FAIL replay of $students students: $groups seed groups, expected $expected_groups"
  status=1
fi
rows=$(body "$first" | grep -c '^ *[0-9]\+     Student')
if [ "$rows" != "$students" ]; then
  echo "FAIL replay of $students students: $rows rows"
  status=1
fi
[ "$status" = 0 ] && echo "ok replay of $students students in $groups passes"
exit "$status"
