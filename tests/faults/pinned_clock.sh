#!/usr/bin/env bash
# New allocations under a pinned clock: the fault library answers the program's clock calls
# from the tests' own clock (fault_preload.c, ALOCARE_FAKE_CLOCK_*), so the seeds a new
# allocation takes from the clock, the rows drawn with them, the date line and the console are
# all fixed, and each case under pinned_clock/ is compared whole, byte for byte.
#
# A case folder holds `clock` (the calendar time at the start in milliseconds since 1970 UTC,
# and how many milliseconds each sleep takes beyond what is asked), `input` (the answers),
# `given/` (the files of the fresh working folder) and `expected/` (`stdout`, and `files/`: every
# file the folder must hold afterwards). The result file must end read-only, the rest writable.
#
# Besides the golden seed file, every value record is checked against the seeding rule itself,
# worked out here from the clock: before pass k the program has slept k times, so
# ms = k × (800 + extra) milliseconds since its start and t = the whole seconds of the
# calendar time then; v = (t + ms) mod 2^32; value 1 = v rotated left by 16 bits, value 2 =
# value 1 rotated left by 4 more, each folded into its component's range.
#
#   pinned_clock.sh PROGRAM FAULT_LIBRARY
source "$(dirname "$0")/fault_lib.sh"

CASES=$(cd "$(dirname "$0")/pinned_clock" && pwd)

rotate_left() {  # VALUE BITS: the 32-bit word rotated left
  echo $(( (($1 << $2) | ($1 >> (32 - $2))) & 0xFFFFFFFF ))
}
fold() {  # VALUE MODULUS-1: ((v - 1) mod (m - 1)) + 1, as the generator takes a seed
  echo $(( ($1 - 1 + $2) % $2 + 1 ))
}
# The value record pass $3 must carry for start $1 (ms) and extra $2 (ms per sleep).
clock_seed_record() {
  local elapsed=$(( $3 * (800 + $2) ))
  local seconds=$(( ($1 + elapsed) / 1000 ))
  local word=$(( (seconds + elapsed) & 0xFFFFFFFF ))
  local value1 value2
  value1=$(rotate_left "$word" 16)
  value2=$(rotate_left "$value1" 4)
  printf '%12d%12d\r' "$(fold "$value1" 2147483562)" "$(fold "$value2" 2147483398)"
}

for case_dir in "$CASES"/*/; do
  name=$(basename "$case_dir")
  CONTEXT=$name
  CASE="$WORK/$name"
  mkdir -p "$CASE"
  cp -R "$case_dir/given/." "$CASE/"
  read -r start extra <"$case_dir/clock"
  answers=$(cat "$case_dir/input"; echo .)
  run_program "${answers%.}" TZ=UTC0 LD_PRELOAD="$PRELOAD" \
    ALOCARE_FAKE_CLOCK_START_MS="$start" ALOCARE_FAKE_CLOCK_SLEEP_EXTRA_MS="$extra"
  expect_status 0
  cmp -s "$CASE.out" "$case_dir/expected/stdout" || {
    fail "$name: the console transcript differs:"
    diff "$case_dir/expected/stdout" "$CASE.out" | head -20
  }
  expect_error ""
  expect_files "$(cd "$case_dir/expected/files" && find . -type f | sed 's|^\./||')"
  while IFS= read -r file; do
    [ -f "$CASE/$file" ] || continue
    cmp -s "$CASE/$file" "$case_dir/expected/files/$file" || {
      fail "$name: $file differs:"
      diff <(cat -A "$case_dir/expected/files/$file") <(cat -A "$CASE/$file") | head -20
    }
    case $file in
      *.rez) expect_read_only "$file" ;;
      *) expect_writable "$file" ;;
    esac
  done < <(cd "$case_dir/expected/files" && find . -type f | sed 's|^\./||')

  # The seed file against the seeding rule: label and value record of each pass.
  seed_file=$(cd "$CASE" && ls Seed_*.dat)
  mapfile -t records <"$CASE/$seed_file"
  [ $(( ${#records[@]} % 2 )) = 0 ] && [ "${#records[@]}" -ge 2 ] ||
    fail "$name: the seed file holds ${#records[@]} records"
  for (( pass = 1; pass <= ${#records[@]} / 2; pass++ )); do
    label=${records[$(( 2 * pass - 2 ))]}
    values=${records[$(( 2 * pass - 1 ))]}
    [ "$label" = " seed_$pass:"$'\r' ] || fail "$name: label of pass $pass is '$label'"
    expected_values=$(clock_seed_record "$start" "$extra" "$pass")
    [ "$values" = "$expected_values" ] ||
      fail "$name: pass $pass seeds '$values', the clock gives '$expected_values'"
  done
done

finish
