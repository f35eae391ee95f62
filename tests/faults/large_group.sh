#!/usr/bin/env bash
# A group file of a million students, made here rather than kept in the repository: it is read
# whole (both passes over the file), its count shows as '****' in I4, and the group is then
# refused as too large for a range of 100 problems, before any file exists. The time the run
# took is printed for the record; it is not a test condition.
#
#   large_group.sh PROGRAM FAULT_LIBRARY
source "$(dirname "$0")/fault_lib.sh"

CONTEXT="a million students"
CASE="$WORK/large"
mkdir -p "$CASE/Dat"
awk 'BEGIN { printf "Grupa 31 anul II\r\n";
             for (k = 1; k <= 1000000; k++) printf "%d. Student Numarul %d\r\n", k, k }' \
  >"$CASE/Dat/mare.txt"
cp "$CASE/Dat/mare.txt" "$WORK/mare.txt"

start=$(date +%s%N)
run_program $'1\n1\n1\n1 100\n'
elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
echo "large_group: a group file of 1000000 students ($(stat -c %s "$WORK/mare.txt") bytes) read and refused in $elapsed_ms ms"

expect_status 1
expect_error "alocare: Grupa refuzata: 1000000 studenti depasesc de trei ori numarul de probleme (100) al intervalului 1-100; alegeti un interval mai mare."
expected_console=" Selecteza Fisierul Grupei
 Dosar: Dat/
   1  mare.txt
 Numar sau cale (Enter = niciun fisier): 1
 Grupa: 31 anul II
 Numar studenti:****

 Problema_de_Examen nr. (1 sau 2): 1
 SET de Probleme nr.: 1
 Numar_Start_Problema, Numar_End_Problema: 1 100"
[ "$(cat "$CASE.out")" = "$expected_console" ] || {
  fail "$CONTEXT: console transcript differs:"
  diff <(echo "$expected_console") "$CASE.out" | head -20
}
expect_files "Dat/mare.txt"
expect_same Dat/mare.txt "$WORK/mare.txt"

finish
