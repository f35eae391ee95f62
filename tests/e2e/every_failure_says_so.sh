#!/usr/bin/env bash
# Files and mistakes that happen, on the real program: every failure ends with a message and
# a status that say so, never with an abort, a hang, a silent fallback or a half result that
# looks genuine. One table; each case runs in a fresh folder that holds a group file, seed
# files, the files of an earlier run of the same name (its result file read-only), a link to
# /dev/zero, a FIFO and a link that leads nowhere, and checks:
#   - the exit status;
#   - the error output, exactly;
#   - a line the console must show (when given);
#   - the files left: "same" (nothing new, nothing changed: every earlier file byte-identical,
#     its permissions too) or "run" (the earlier files the same, and the new result and seed
#     file of a run that ended normally).
# Every run has its address space limited (ulimit -v), so that an input gathered without end
# shows as the abort it would be, and a time limit, so that a hang shows as one.
#
#   every_failure_says_so.sh PROGRAM
#
# Linux only (a FIFO, /dev/zero, /dev/full, signals). ALOCARE_NO_MEMORY_LIMIT=1 leaves the
# address space alone (a sanitizer reserves more than the limit).
set -uo pipefail

program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
work=$(mktemp -d "${TMPDIR:-/tmp}/alocare-failures.XXXXXX")
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
failed=0
fail() {
  echo "FAIL $*"
  failed=1
}

MEMORY_LIMIT_KB=1000000
TIME_LIMIT_S=20
EARLIER="Probleme Examen Nr_1 (1-5) Grupa 5.rez"
EARLIER_SEED="Seed_1 (1-5) Grupa 5.dat"
NEW="Probleme Examen Nr_1 (1-5) Grupa 5[1].rez"
NEW_SEED="Seed_1 (1-5) Grupa 5[1].dat"
REMOVED="alocare: Fisierul de rezultate '$NEW' a fost sters"
# The answers after the group file's choice, for a re-allocation from Dat/seed.dat.
REALLOCATION='1\n1\n1 5\nR\nDat/seed.dat\n'

# The folder every case starts from: the inputs, and an earlier run's files of the same name.
template="$work/template"
mkdir -p "$template/Dat"
printf 'Grupa 5\r\n1. Ana Pop\r\n2. Ion Ionescu\r\n3. Dan Vasile\r\n4. Maria Rusu\r\n5. Elena Stan\r\n6. Mihai Toma\r\n7. Vlad Moraru\r\n' \
  >"$template/Dat/grupa.txt"
printf ' seed_1:\r\n       12345       67890\r\n seed_2:\r\n       13579       24680\r\n' >"$template/Dat/seed.dat"
printf ' seed_1:\r\n       12345       67890\r\n' >"$template/Dat/unul.dat"
(cd "$template" && printf "Dat/grupa.txt\n$REALLOCATION" | "$program" >/dev/null 2>&1)
[ -f "$template/$EARLIER" ] && [ -f "$template/$EARLIER_SEED" ] || fail "the earlier run failed"
ln -s /dev/zero "$template/Dat/zero.txt"
ln -s nicaieri.txt "$template/Dat/legatura.txt"
mkfifo "$template/Dat/conducta.txt"
mkfifo "$template/conducta.dat"
mkdir "$template/Dosar"

# Edits of the earlier result file, made by a case's set-up as t.rez.
with_count() { sed "2s/.*/ Numar de Studenti:$1\r/" "$EARLIER" >t.rez; }
with_date() { sed -E "s/^ [0-9]{4}-[0-9]{2}-[0-9]{2}   [0-9:]{8}\r$/ $1\r/" "$EARLIER" >t.rez; }

# name | set-up | answers (printf format; @FILE: the console reads FILE) | arguments (';' between)
#   | standard output (empty: a file; or /dev/full) | status | error output (printf format)
#   | console line (optional) | files
cases=(
  # 1. Memory bounded by what a record may hold.
  "group file linked to /dev/zero||Dat/zero.txt\n||||1|alocare: Eroare de intrare: consola, linia 2: se astepta un text, s-a gasit sfarsitul intrarii.\n| Fisierul nu poate fi citit: Dat/zero.txt (este un dispozitiv, nu un fisier)|same"
  "answers from /dev/zero||@/dev/zero||||1|alocare: Eroare de intrare: consola, linia 1: se astepta o linie de cel mult 65536 de octeti, s-a gasit o linie mai lunga.\n||same"
  "--verify /dev/zero x||||--verify;/dev/zero;x||4|alocare: Eroare la deschidere: fisierul '/dev/zero' nu poate fi deschis pentru citire: este un dispozitiv, nu un fisier.\n||same"
  "--verify REZ /dev/zero||||--verify;$EARLIER;/dev/zero||4|alocare: Eroare la deschidere: fisierul '/dev/zero' nu poate fi deschis pentru citire: este un dispozitiv, nu un fisier.\n||same"
  # 2. The counts of a verified file.
  "--verify, student count 2000000000|with_count 2000000000|||--verify;t.rez;$EARLIER_SEED||4|alocare: Eroare de intrare: fisierul 't.rez', linia 2: se astepta cel mult 15 studenti (de trei ori cele 5 probleme ale domeniului 1-5), s-a gasit 2000000000.\n||same"
  "--verify, student count 100000000|with_count 100000000|||--verify;t.rez;$EARLIER_SEED||4|alocare: Eroare de intrare: fisierul 't.rez', linia 2: se astepta cel mult 15 studenti (de trei ori cele 5 probleme ale domeniului 1-5), s-a gasit 100000000.\n||same"
  "--verify, student count 6 for 7 rows|with_count '   6'|||--verify;t.rez;$EARLIER_SEED||4|alocare: Eroare de intrare: fisierul 't.rez', linia 2: numarul de studenti din antet (6) nu corespunde randurilor tabelului (7).\n||same"
  # 3. Only regular files are read.
  "group file a FIFO, then a listed file||Dat/conducta.txt\n1\n$REALLOCATION||||0|| Fisierul nu poate fi citit: Dat/conducta.txt (este o conducta (FIFO), nu un fisier)|run"
  "seed file a FIFO, then the seed file||Dat/grupa.txt\n1\n1\n1 5\nR\nconducta.dat\nDat/seed.dat\n||||0|| Fisierul nu poate fi citit: conducta.dat (este o conducta (FIFO), nu un fisier)|run"
  "--verify REZ FIFO||||--verify;$EARLIER;conducta.dat||4|alocare: Eroare la deschidere: fisierul 'conducta.dat' nu poate fi deschis pentru citire: este o conducta (FIFO), nu un fisier.\n||same"
  # 4. The console chooser asks again, with the reason; a path in double quotes.
  "group file missing, then a listed file||Dat/lipsa.txt\n1\n$REALLOCATION||||0|| Fisierul nu poate fi citit: Dat/lipsa.txt (fisierul nu exista)|run"
  "group file a dangling link, then a listed file||Dat/legatura.txt\n1\n$REALLOCATION||||0|| Fisierul nu poate fi citit: Dat/legatura.txt (fisierul nu exista)|run"
  "group file path in double quotes||\"Dat/grupa.txt\"\n$REALLOCATION||||0|| Grupa: 5|run"
  # 5. A stopped run removes its result file, and says so.
  "seed file with fewer groups than passes||Dat/grupa.txt\n1\n1\n1 5\nR\nDat/unul.dat\n||||1|alocare: Eroare de intrare: fisierul 'Dat/unul.dat', linia 3: se astepta inca o grupa de seminte (fisierul seed are mai putine grupe decat trecerile rularii), s-a gasit sfarsitul fisierului.\n$REMOVED (rularea s-a oprit la eroare).\n||same"
  "end of input at the allocation-mode question||Dat/grupa.txt\n1\n1\n1 5\n||||1|alocare: Eroare de intrare: consola, linia 5: se astepta o linie de text, s-a gasit sfarsitul intrarii.\n$REMOVED (rularea s-a oprit la eroare).\n||same"
  "SIGTERM during the pause of pass 1||Dat/grupa.txt\n1\n1\n1 5\n\n|SIGTERM|||143|\n$REMOVED (rularea a fost intrerupta).\n||same"
  "SIGINT during the pause of pass 1||Dat/grupa.txt\n1\n1\n1 5\n\n|SIGINT|||130|\n$REMOVED (rularea a fost intrerupta).\n||same"
  "SIGHUP during the pause of pass 1||Dat/grupa.txt\n1\n1\n1 5\n\n|SIGHUP|||129|\n$REMOVED (rularea a fost intrerupta).\n||same"
  # 6. A failed write to standard output.
  "--help to a full device||||--help|/dev/full|1|alocare: Eroare de iesire: iesirea standard: scrierea a esuat: discul este plin.\n||same"
  "--version to a full device||||--version|/dev/full|1|alocare: Eroare de iesire: iesirea standard: scrierea a esuat: discul este plin.\n||same"
  "--verify to a full device||||--verify;$EARLIER|/dev/full|4|alocare: Eroare de iesire: iesirea standard: scrierea a esuat: discul este plin.\n||same"
  # 7. --verify names a folder, checks the date line; an answer is shown as typed.
  "--verify REZ FOLDER||||--verify;$EARLIER;Dosar||4|alocare: Eroare la deschidere: fisierul 'Dosar' nu poate fi deschis pentru citire: este un dosar, nu un fisier.\n||same"
  "--verify, a text on the date line|with_date ieri|||--verify;t.rez;$EARLIER_SEED||3||  linia 27: se astepta o data si o ora reale, ' AAAA-LL-ZZ   hh:mm:ss'|same"
  "--verify, 30 February on the date line|with_date '2026-02-30   10:00:00'|||--verify;t.rez;$EARLIER_SEED||3||  linia 27: se astepta o data si o ora reale, ' AAAA-LL-ZZ   hh:mm:ss'|same"
  "a quoted answer where a number is asked||Dat/grupa.txt\n\"1\"\n||||1|alocare: Eroare de intrare: consola, linia 2: se astepta un numar intreg, s-a gasit '\"1\"'.\n||same"
  # 8. A byte-order mark before the piped answers.
  "answers file with a byte-order mark||\xef\xbb\xbfDat/grupa.txt\n$REALLOCATION||||0|| Grupa: 5|run"
)

# The files of the current folder, their permissions and their bytes.
snapshot() { find . -path ./t.rez -prune -o \( -type f -printf '%p %m\n' \) | sort; find . -type f ! -name t.rez -exec md5sum {} + | sort; }

# Runs the program in the current folder as the case says; sets STATUS.
run() {
  local answers=$1 signal=$2 output=$3
  shift 3
  local input=/dev/null
  if [[ "$answers" == @* ]]; then
    input=${answers#@}
  elif [ -n "$answers" ]; then
    printf "$answers" >"$work/answers"
    input="$work/answers"
  fi
  [ -n "$output" ] || output="$work/out"
  local limit="ulimit -v $MEMORY_LIMIT_KB"
  [ "${ALOCARE_NO_MEMORY_LIMIT:-}" = 1 ] && limit=:
  if [ -z "$signal" ]; then
    (eval "$limit" && exec timeout "$TIME_LIMIT_S" "$program" "$@") <"$input" >"$output" 2>"$work/err"
    STATUS=$?
    return
  fi
  # The signal comes once the first pass pauses (its waiting line is on the console).
  (eval "$limit" && exec "$program" "$@") <"$input" >"$output" 2>"$work/err" &
  local pid=$!
  for _ in $(seq 1 500); do
    grep -q '^ Waiting 0.8 sec ...$' "$output" 2>/dev/null && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.01
  done
  kill "-${signal#SIG}" "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  STATUS=$?
}

checked=0
for entry in "${cases[@]}"; do
  IFS='|' read -r name setup answers signal arguments output status error console files <<<"$entry"
  folder="$work/case"
  chmod -R u+w "$folder" 2>/dev/null
  rm -rf "$folder"
  cp -a "$template" "$folder"
  cd "$folder" || exit 1
  [ -z "$setup" ] || eval "$setup"
  before=$(snapshot)
  IFS=';' read -r -a args <<<"$arguments"
  run "$answers" "$signal" "$output" "${args[@]}"
  [ "$STATUS" = "$status" ] || fail "$name: exit status $STATUS, expected $status"
  expected_error=$(printf "$error"; echo .)
  actual_error=$(cat "$work/err"; echo .)
  [ "$actual_error" = "$expected_error" ] ||
    fail "$name: error output differs:
  expected: ${expected_error%.}
  actual:   ${actual_error%.}"
  if [ -n "$console" ] && ! grep -qxF -- "$console" "$work/out" 2>/dev/null; then
    fail "$name: the console does not show '$console'"
  fi
  after=$(snapshot)
  if [ "$files" = run ]; then
    [ -f "$NEW" ] && [ -f "$NEW_SEED" ] || fail "$name: the run did not write its files"
    after=$(grep -vF -e "$NEW" -e "$NEW_SEED" <<<"$after")
  fi
  [ "$after" = "$before" ] || fail "$name: the folder changed:
$(diff <(echo "$before") <(echo "$after"))"
  checked=$((checked + 1))
  cd "$work" || exit 1
done

[ "$failed" = 0 ] && echo "ok every_failure_says_so: $checked cases"
exit "$failed"
