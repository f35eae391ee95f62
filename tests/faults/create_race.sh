#!/usr/bin/env bash
# Another program creates the file the run is about to create, between the run's existence
# test and its create. The run's create must fail rather than write into that file: the run
# passes the name over and takes the next one, and the other program's file is untouched.
#
#   create_race.sh PROGRAM FAULT_LIBRARY
source "$(dirname "$0")/fault_lib.sh"

OTHER=$'written by another program\n'

CONTEXT="the result file taken meanwhile"
new_case result
run_with_faults "$REALLOCATION" ALOCARE_FAULT_RACE_MATCH="$RESULT.rez"
expect_status 0
expect_error ""
expect_result_file "$RESULT[1].rez"
expect_files "Dat/grupa.txt
Dat/seed.dat
$RESULT.rez
$RESULT[1].rez
$SEED[1].dat"
[ "$(cat "$CASE/$RESULT.rez"; echo .)" = "$OTHER." ] || fail "$CONTEXT: the other program's file was changed"
expect_writable "$RESULT.rez"
expect_read_only "$RESULT[1].rez"
cmp -s "$CASE/$SEED[1].dat" "$CASE/Dat/seed.dat" || fail "$CONTEXT: the seed file differs from the one replayed"

CONTEXT="the temporary seed file taken meanwhile"
new_case temporary
run_with_faults "$REALLOCATION" ALOCARE_FAULT_RACE_MATCH="$SEED.dat.tmp"
expect_status 0
expect_error ""
expect_files "Dat/grupa.txt
Dat/seed.dat
$RESULT.rez
$SEED.dat
$SEED.dat.tmp"
[ "$(cat "$CASE/$SEED.dat.tmp"; echo .)" = "$OTHER." ] || fail "$CONTEXT: the other program's file was changed"
cmp -s "$CASE/$SEED.dat" "$CASE/Dat/seed.dat" || fail "$CONTEXT: the seed file differs from the one replayed"
expect_read_only "$RESULT.rez"

finish
