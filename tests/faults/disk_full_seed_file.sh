#!/usr/bin/env bash
# The disk is full while the seed file is written. The seed file is written to a temporary
# file and renamed over its name only when whole: the run ends in an error stop naming the
# seed file (the temporary file is gone by then) and the full disk, the earlier seed file of
# the same name is intact, no temporary file is left, and the result file holds the whole
# report, byte for byte the report of the same run without the fault, but is not marked
# read-only.
#
# The earlier seed file of the same name is the one the re-allocation reads: a seed file kept
# in the working folder after its result file was taken away. Both runs have the same pinned
# clock, so that their date lines agree.
#
#   disk_full_seed_file.sh PROGRAM FAULT_LIBRARY
source "$(dirname "$0")/fault_lib.sh"

CLOCK=(TZ=UTC0 ALOCARE_FAKE_CLOCK_START_MS=1700000000250)
ANSWERS=$'1\n1\n1\n1 5\nR\n'"$SEED.dat"$'\n'
EARLIER=$' seed_1:\r\n       12345       67890\r\n seed_2:\r\n       13579       24680\r\n'

CONTEXT="the run without the fault"
new_case whole
printf '%s' "$EARLIER" >"$CASE/$SEED.dat"
run_with_faults "$ANSWERS" "${CLOCK[@]}"
expect_status 0
WHOLE="$CASE/$RESULT.rez"

for after in 0 40; do
  CONTEXT="full after $after bytes"
  new_case "after_$after"
  printf '%s' "$EARLIER" >"$CASE/$SEED.dat"
  cp "$CASE/$SEED.dat" "$WORK/earlier.dat"
  run_with_faults "$ANSWERS" "${CLOCK[@]}" \
    ALOCARE_FAULT_ENOSPC_MATCH=.tmp ALOCARE_FAULT_ENOSPC_AFTER=$after
  expect_status 1
  expect_error "alocare: Eroare de iesire: fisierul '$SEED.dat': scrierea a esuat: discul este plin."
  expect_files "Dat/grupa.txt
Dat/seed.dat
$RESULT.rez
$SEED.dat"
  expect_same "$SEED.dat" "$WORK/earlier.dat"
  # The report is whole, and nothing marked it.
  cmp -s "$CASE/$RESULT.rez" "$WHOLE" || {
    fail "$CONTEXT: the result file differs from the report of the run without the fault:"
    diff <(cat -A "$WHOLE") <(cat -A "$CASE/$RESULT.rez") | head -10
  }
  expect_writable "$RESULT.rez"
done

finish
