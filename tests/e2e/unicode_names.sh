#!/usr/bin/env bash
# File names and folders with Romanian diacritics: a working folder "Examene Științe", a group
# file in a folder "Liste în Școală" whose group line is UTF-8 text with Ș, ț and ă. The result
# and seed files are created, as seen from this (UTF-8) system, under the UTF-8 spelling of the
# group line, and a re-allocation from a seed file kept in such a folder replays the run byte
# for byte. The same on every build: a Windows build creates its names through the wide-character
# calls, so that no name on disk is the ANSI spelling of the bytes.
#
#   unicode_names.sh PROGRAM
#
# ALOCARE_EMULATOR, when set, is put before the program.
set -euo pipefail

program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
work=$(mktemp -d "${TMPDIR:-/tmp}/alocare-unicode.XXXXXX")
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT

# The letters in UTF-8: S and T with a comma below (U+0218, U+021B, U+0219), a with a breve,
# i with a circumflex.
S=$'\xc8\x98' t=$'\xc8\x9b' s=$'\xc8\x99' a=$'\xc4\x83' i=$'\xc3\xae'
folder="$work/Examene ${S}tiin${t}e"
lists="Dat/Liste ${i}n ${S}coal${a}"
group="Grupa 3112 ${S}tiin${t}e ${a}"
result="Probleme Examen Nr_1 (1-5) $group.rez"
seed="Seed_1 (1-5) $group.dat"
replayed_result="Probleme Examen Nr_1 (1-5) $group[1].rez"
replayed_seed="Seed_1 (1-5) $group[1].dat"

mkdir -p "$folder/$lists"
{
  printf '%s\r\n' "$group"
  for k in $(seq 1 10); do printf '%d. Student %d\r\n' "$k" "$k"; done
  printf '11. %stefan P%sdure\r\n' "$S" "$a"
  printf '12. %sic %srmea\r\n' "$t" "$S"
} >"$folder/$lists/grupa ${t}.txt"

status=0
fail() {
  echo "FAIL unicode names: $*"
  status=1
}

# run ANSWERS TRANSCRIPT: one run in the working folder, the group file typed as its path.
run() {
  # shellcheck disable=SC2086
  (cd "$folder" && printf '%s\n' "$lists/grupa ${t}.txt" 1 1 '1 5' "$@" |
    ${ALOCARE_EMULATOR:-} "$program" >"$work/transcript") || fail "exit status $? for answers $*"
}

# 1. A new allocation: 12 students over the range 1-5 take three passes.
run ''
for name in "$result" "$seed"; do
  [ -f "$folder/$name" ] || fail "no file '$name'"
done
# Nothing else was created: no name in another spelling of the same letters.
expected_listing=$(printf '%s\n' Dat "$result" "$seed" | LC_ALL=C sort)
listing=$(cd "$folder" && LC_ALL=C ls -1)
[ "$listing" = "$expected_listing" ] || fail "the working folder holds: $listing"
if [ -n "$(find "$folder/$result" -perm /222)" ]; then fail "the result file is not read-only"; fi
grep -qF "$group" "$work/transcript" || fail "the console does not show the group line '$group'"
grep -qF " Fisier de iesire: $result" "$work/transcript" || fail "the console does not name '$result'"
head -n 1 "$folder/$result" | grep -qF " Grupa: ${group#Grupa }" ||
  fail "the result file does not hold the group line"

# 2. A re-allocation from the seed file, kept beside the group file.
cp "$folder/$seed" "$folder/$lists/seed ${s}${t}.dat"
run R "$lists/seed ${s}${t}.dat"
body() { sed -n '1,/^ [0-9]\{4\}-[0-9][0-9]-[0-9][0-9]   /p' "$1" | sed '$d'; }
if [ -f "$folder/$replayed_result" ]; then
  if ! cmp -s <(body "$folder/$result") <(body "$folder/$replayed_result"); then
    fail "the re-allocation's rows differ"
    diff <(body "$folder/$result") <(body "$folder/$replayed_result") | head -20
  fi
  grep -qF "seed ${s}${t}.dat" "$folder/$replayed_result" ||
    fail "the re-allocation does not name the seed file it used"
else
  fail "no file '$replayed_result'"
fi
cmp -s "$folder/$seed" "$folder/$replayed_seed" || fail "the seed files differ"

[ "$status" = 0 ] && echo "ok unicode names: files under their UTF-8 names, replayed byte for byte"
exit "$status"
