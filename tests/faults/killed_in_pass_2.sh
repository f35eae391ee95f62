#!/usr/bin/env bash
# The process is killed (SIGKILL) during the pause before the clock seeding of pass 2 of a new
# allocation. Nothing of an earlier run may suffer, no seed file may be half-written (there is
# none for the killed run), no temporary file may be left, and a later run with the same
# answers must work and take the next counter name.
#
#   killed_in_pass_2.sh PROGRAM FAULT_LIBRARY
source "$(dirname "$0")/fault_lib.sh"

new_case killed

CONTEXT="an earlier run"
run_program "$REALLOCATION"
expect_status 0
cp "$CASE/$RESULT.rez" "$WORK/earlier.rez"
cp "$CASE/$SEED.dat" "$WORK/earlier.dat"

CONTEXT="the killed run"
printf '%s' "$NEW_ALLOCATION" >"$CASE.in"
(cd "$CASE" && exec "$PROGRAM" <"$CASE.in" >"$CASE.out" 2>"$CASE.err") &
pid=$!
# The console is flushed before each pause: the second waiting line means pass 2 is pausing.
for _ in $(seq 1 500); do
  [ "$(grep -c '^ Waiting 0.8 sec ...$' "$CASE.out")" -ge 2 ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.01
done
if [ "$(grep -c '^ Waiting 0.8 sec ...$' "$CASE.out")" -ge 2 ]; then
  kill -KILL "$pid"
  wait "$pid" 2>/dev/null
  STATUS=$?
  expect_status 137
else
  wait "$pid" 2>/dev/null
  fail "$CONTEXT: pass 2 never paused (status $?): $(cat "$CASE.out" "$CASE.err")"
fi
expect_files "Dat/grupa.txt
Dat/seed.dat
$RESULT.rez
$RESULT[1].rez
$SEED.dat"
expect_same "$RESULT.rez" "$WORK/earlier.rez"
expect_same "$SEED.dat" "$WORK/earlier.dat"
expect_read_only "$RESULT.rez"
# The killed run's report never left the stream's buffer.
expect_size "$RESULT[1].rez" 0
expect_writable "$RESULT[1].rez"
cp "$CASE/$RESULT[1].rez" "$WORK/killed.rez"

CONTEXT="a later run with the same answers"
run_program "$NEW_ALLOCATION"
expect_status 0
expect_error ""
expect_result_file "$RESULT[2].rez"
expect_files "Dat/grupa.txt
Dat/seed.dat
$RESULT.rez
$RESULT[1].rez
$RESULT[2].rez
$SEED.dat
$SEED[2].dat"
expect_same "$RESULT.rez" "$WORK/earlier.rez"
expect_same "$SEED.dat" "$WORK/earlier.dat"
expect_same "$RESULT[1].rez" "$WORK/killed.rez"
expect_read_only "$RESULT[2].rez"
[ "$(grep -c '^ seed_[12]:' "$CASE/$SEED[2].dat")" = 2 ] ||
  fail "$CONTEXT: the new seed file does not hold two seed groups"

finish
