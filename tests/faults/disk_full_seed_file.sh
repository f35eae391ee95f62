#!/usr/bin/env bash
# The disk is full while the seed file is written. The seed file is written to a temporary
# file and renamed over its name only when whole: the run ends in an error stop naming the
# seed file (the temporary file is gone by then) and the full disk, the earlier seed file of
# the same name is intact, no temporary file is left, and the result file, which no seed file
# replays, is removed, the message saying so.
#
# The earlier seed file of the same name is the one the re-allocation reads: a seed file kept
# in the working folder after its result file was taken away.
#
#   disk_full_seed_file.sh PROGRAM FAULT_LIBRARY
source "$(dirname "$0")/fault_lib.sh"

CLOCK=(TZ=UTC0 ALOCARE_FAKE_CLOCK_START_MS=1700000000250)
ANSWERS=$'1\n1\n1\n1 5\nR\n'"$SEED.dat"$'\n'
EARLIER=$' seed_1:\r\n       12345       67890\r\n seed_2:\r\n       13579       24680\r\n'

for after in 0 40; do
  CONTEXT="full after $after bytes"
  new_case "after_$after"
  printf '%s' "$EARLIER" >"$CASE/$SEED.dat"
  cp "$CASE/$SEED.dat" "$WORK/earlier.dat"
  run_with_faults "$ANSWERS" "${CLOCK[@]}" \
    ALOCARE_FAULT_ENOSPC_MATCH=.tmp ALOCARE_FAULT_ENOSPC_AFTER=$after
  expect_status 1
  expect_error "alocare: Eroare de iesire: fisierul '$SEED.dat': scrierea a esuat: discul este plin.
alocare: Fisierul de rezultate '$RESULT.rez' a fost sters (rularea s-a oprit la eroare)."
  expect_files "Dat/grupa.txt
Dat/seed.dat
$SEED.dat"
  expect_same "$SEED.dat" "$WORK/earlier.dat"
done

finish
