#!/usr/bin/env bash
# The disk is full while the result file is written: the run ends in an error stop that names
# the result file, before any seed file exists; the result file, a part of a report, is
# removed and the message says so; no temporary file is left.
#
#   disk_full_result_file.sh PROGRAM FAULT_LIBRARY
source "$(dirname "$0")/fault_lib.sh"

# A small report: all of it waits in the stream's buffer, so the full disk shows when the
# report is forced to the disk at the end of the run.
CONTEXT="full at the first byte"
new_case small
run_with_faults "$REALLOCATION" ALOCARE_FAULT_ENOSPC_MATCH=.rez ALOCARE_FAULT_ENOSPC_AFTER=0
expect_status 1
expect_error "alocare: Eroare de iesire: fisierul '$RESULT.rez': scrierea a esuat: discul este plin.
alocare: Fisierul de rezultate '$RESULT.rez' a fost sters (rularea s-a oprit la eroare)."
expect_files "Dat/grupa.txt
Dat/seed.dat"

# A report larger than the stream's buffer: the disk fills up in the middle of the rows.
big_group() {
  mkdir -p "$CASE/Dat"
  { printf 'Grupa 100\r\n'; for k in $(seq 1 100); do printf '%d. Student Numarul %d\r\n' "$k" "$k"; done; } \
    >"$CASE/Dat/grupa.txt"
  printf ' seed_1:\r\n       12345       67890\r\n' >"$CASE/Dat/seed.dat"
}
BIG_ANSWERS=$'1\n1\n1\n1 100\nR\nDat/seed.dat\n'
BIG_RESULT="Probleme Examen Nr_1 (1-100) Grupa 100"

CONTEXT="full after 1000 bytes"
CASE="$WORK/big" && big_group
run_with_faults "$BIG_ANSWERS" ALOCARE_FAULT_ENOSPC_MATCH=.rez ALOCARE_FAULT_ENOSPC_AFTER=1000
expect_status 1
grep -qxE "alocare: Eroare de iesire: fisierul '$(sed 's/[()]/\\&/g' <<<"$BIG_RESULT").rez': scrierea a esuat: discul este plin\." "$CASE.err" ||
  fail "$CONTEXT: error output differs: $(cat "$CASE.err")"
grep -qxF "alocare: Fisierul de rezultate '$BIG_RESULT.rez' a fost sters (rularea s-a oprit la eroare)." "$CASE.err" ||
  fail "$CONTEXT: the removal is not told: $(cat "$CASE.err")"
expect_files "Dat/grupa.txt
Dat/seed.dat"

finish
