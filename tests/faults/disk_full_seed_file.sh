#!/usr/bin/env bash
# The disk is full while the seed file is written. The seed file is written to a temporary
# file and renamed over its name only when whole: the run ends in an error stop naming the
# temporary file, the earlier seed file of the same name is intact, no temporary file is left,
# and the result file is complete but not marked read-only.
#
# The earlier seed file of the same name is the one the re-allocation reads: a seed file kept
# in the working folder after its result file was taken away.
#
#   disk_full_seed_file.sh PROGRAM FAULT_LIBRARY
source "$(dirname "$0")/fault_lib.sh"

for after in 0 40; do
  CONTEXT="full after $after bytes"
  new_case "after_$after"
  earlier=$' seed_1:\r\n       12345       67890\r\n seed_2:\r\n       13579       24680\r\n'
  printf '%s' "$earlier" >"$CASE/$SEED.dat"
  cp "$CASE/$SEED.dat" "$WORK/earlier.dat"
  run_with_faults $'1\n1\n1\n1 5\nR\n'"$SEED.dat"$'\n' \
    ALOCARE_FAULT_ENOSPC_MATCH=.tmp ALOCARE_FAULT_ENOSPC_AFTER=$after
  expect_status 1
  expect_error "alocare: Eroare de iesire: fisierul '$SEED.dat.tmp': scrierea a esuat."
  expect_files "Dat/grupa.txt
Dat/seed.dat
$RESULT.rez
$SEED.dat"
  expect_same "$SEED.dat" "$WORK/earlier.dat"
  # The report is whole: it ends with the re-allocation line, and nothing marked it.
  [ "$(tail -n 1 "$CASE/$RESULT.rez")" = $' [Re-alocare, cu: "'"$SEED.dat"$'"]\r' ] ||
    fail "$CONTEXT: the result file does not end with the re-allocation line"
  expect_writable "$RESULT.rez"
done

finish
