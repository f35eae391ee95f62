#!/usr/bin/env bash
# Files that cannot be created. The result file in a folder without write permission, and the
# seed file in a folder whose write permission is taken away while the run waits at the
# allocation-mode question (after its result file was created): both for real, the program
# running as an unprivileged user (the superuser writes anywhere). Then each create failing
# with the reasons a system gives (full disk, access denied, missing folder, anything else),
# from the fault library. Each time: the message names the file the teacher knows and says
# why, the exit status is 1, and the folder holds exactly what it should: nothing new when the
# result file cannot be created, nor when the seed file cannot be (the result file, which no
# seed file replays, is removed, and the message says so), and never a temporary file. In a
# folder that has lost its write permission the result file cannot be removed either: it
# stays, whole and writable, and the message says that.
#
#   create_fails.sh PROGRAM FAULT_LIBRARY
source "$(dirname "$0")/fault_lib.sh"

# The date line comes from a pinned clock, so that a report can be compared whole.
CLOCK=(TZ=UTC0 ALOCARE_FAKE_CLOCK_START_MS=1700000000250)
INPUT_FILES="Dat/grupa.txt
Dat/seed.dat"

# As the superuser, the runs that meet a real permission go as the user nobody, through copies
# of the program and the library that nobody can reach.
AS_USER=()
if [ "$(id -u)" = 0 ]; then
  AS_USER=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  chmod 755 "$WORK"
  cp "$PROGRAM" "$WORK/alocare" && cp "$PRELOAD" "$WORK/fault_preload.so"
  PROGRAM=$WORK/alocare
  PRELOAD=$WORK/fault_preload.so
fi
give_to_user() { [ "$(id -u)" = 0 ] && chown -R nobody:nogroup "$CASE"; return 0; }

# The report of a re-allocation from Dat/seed.dat when nothing fails.
new_case reference
run_program "$REALLOCATION" "${CLOCK[@]}" LD_PRELOAD="$PRELOAD"
REFERENCE="$CASE/$RESULT.rez"
[ "$STATUS" = 0 ] && [ -f "$REFERENCE" ] || fail "the run without a fault failed"

expect_whole_report() {
  cmp -s "$CASE/$RESULT.rez" "$REFERENCE" || {
    fail "$CONTEXT: the result file is not the whole report:"
    diff <(cat -A "$REFERENCE") <(cat -A "$CASE/$RESULT.rez") | head -10
  }
  expect_writable "$RESULT.rez"
}

# 1. The result file, in a folder without write permission.
CONTEXT="result file, folder without write permission"
new_case result_folder_read_only
give_to_user
chmod 555 "$CASE"
run_program "$NEW_ALLOCATION" "${CLOCK[@]}" LD_PRELOAD="$PRELOAD" "${AS_USER[@]}"
chmod 755 "$CASE"
expect_status 1
expect_error "alocare: Eroare la creare: fisierul de rezultate '$RESULT.rez' nu poate fi creat: acces interzis."
expect_files "$INPUT_FILES"
grep -q 'Noua alocare' "$CASE.out" && fail "$CONTEXT: the allocation-mode question was asked"

# 2. The seed file: the folder loses its write permission once the result file exists, while
# the run waits for the allocation-mode answer.
CONTEXT="seed file, folder without write permission"
new_case seed_folder_read_only
give_to_user
mkfifo "$WORK/answers"
(cd "$CASE" && env "${CLOCK[@]}" LD_PRELOAD="$PRELOAD" "${AS_USER[@]}" "$PROGRAM" \
   <"$WORK/answers" >"$CASE.out" 2>"$CASE.err") &
run=$!
trap '' PIPE  # a program that ended early fails the checks below, not this script
exec 3>"$WORK/answers"
printf '1\n1\n1\n1 5\n' >&3
for _ in $(seq 200); do [ -e "$CASE/$RESULT.rez" ] && break; sleep 0.05; done
chmod 555 "$CASE"
printf 'R\nDat/seed.dat\n' >&3
exec 3>&-
trap - PIPE
wait "$run"
STATUS=$?
chmod 755 "$CASE"
expect_status 1
expect_error "alocare: Eroare la creare: fisierul seed '$SEED.dat' nu poate fi creat: acces interzis.
alocare: Fisierul de rezultate '$RESULT.rez' este neterminat si nu a putut fi sters (rularea s-a oprit la eroare)."
expect_files "$INPUT_FILES
$RESULT.rez"
expect_whole_report

# 3. Every reason, for each file: the error number | its words.
reasons=(
  "28|discul este plin"
  "13|acces interzis"
  "2|dosarul nu exista"
  "5|eroare de sistem 5"
)
for entry in "${reasons[@]}"; do
  IFS='|' read -r number words <<<"$entry"
  CONTEXT="result file, error $number"
  new_case "result_$number"
  run_with_faults "$NEW_ALLOCATION" "${CLOCK[@]}" \
    ALOCARE_FAULT_CREATE_MATCH=.rez ALOCARE_FAULT_CREATE_ERRNO="$number"
  expect_status 1
  expect_error "alocare: Eroare la creare: fisierul de rezultate '$RESULT.rez' nu poate fi creat: $words."
  expect_files "$INPUT_FILES"

  CONTEXT="seed file, error $number"
  new_case "seed_$number"
  run_with_faults "$REALLOCATION" "${CLOCK[@]}" \
    ALOCARE_FAULT_CREATE_MATCH=.dat.tmp ALOCARE_FAULT_CREATE_ERRNO="$number"
  expect_status 1
  expect_error "alocare: Eroare la creare: fisierul seed '$SEED.dat' nu poate fi creat: $words.
alocare: Fisierul de rezultate '$RESULT.rez' a fost sters (rularea s-a oprit la eroare)."
  expect_files "$INPUT_FILES"
done

finish
