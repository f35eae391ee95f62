#!/usr/bin/env bash
# The portability matrix: the program and its tests built with every compiler, floating-point
# unit and platform it must replay seed files on, each build's unit tests and whole-program
# tests run (under QEMU or Wine where it is not native), and then every build compared with
# the others on one fixed set of runs (tests/e2e/same_bytes.sh): the same bytes, and each
# build replays the new allocations of the next.
#
#   matrix.sh ROOT JOBS [CMAKE_ARGUMENT...]
#
# Each configuration builds in ROOT/NAME (its log in ROOT/NAME.log); the CMake arguments are
# given to every configuration (CI gives -DALOCARE_WERROR=ON). MATRIX_CONFIGURATIONS picks
# some of the configurations by name; MATRIX_EXTRA_BUILDS names build folders made elsewhere
# (the Makefile's RelWithDebInfo build) whose programs join the comparison. Prints one line
# per configuration with its result, its time and the processor time of its builds and tests
# (which, unlike the time, does not depend on what else the machine runs); exits 1 when
# anything failed.
set -uo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$1"
root=$(cd "$1" && pwd)
jobs=$2
shift 2
common=(-DALOCARE_BENCHMARKS=OFF "$@")

all=(gcc-release clang-release gcc-debug gcc-ofast i686-x87 i686-sse2 aarch64
     windows-x86-64 windows-i686)
read -r -a names <<<"${MATRIX_CONFIGURATIONS:-${all[*]}}"

# The configure arguments of configuration $1, into `arguments`, and whether its tests run
# under Wine, into `wine`. The exhaustive tests of the allocation's arithmetic run where the
# program runs at native speed and is optimised. The Windows builds' tests run through
# wine_ctest.sh: one at a time, and a test runs a second time only when Wine's launcher could
# not start it.
configure_arguments() {
  wine=0
  local exhaustive=-DALOCARE_EXHAUSTIVE_TESTS=ON
  local linux_program=-DALOCARE_LINUX_PROGRAM=$root/gcc-release/alocare
  case $1 in
    gcc-release) arguments=(-DCMAKE_BUILD_TYPE=Release "$exhaustive") ;;
    clang-release)
      arguments=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=clang
                 -DCMAKE_CXX_COMPILER=clang++ "$exhaustive") ;;
    gcc-debug) arguments=(-DCMAKE_BUILD_TYPE=Debug) ;;
    gcc-ofast)
      arguments=(-DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-Ofast -DNDEBUG"
                 "$exhaustive") ;;
    i686-x87)
      arguments=(-DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/i686-linux-gnu.cmake"
                 -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS=-mfpmath=387 "$exhaustive") ;;
    i686-sse2)
      arguments=(-DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/i686-linux-gnu.cmake"
                 -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS=-msse2 -mfpmath=sse"
                 "$exhaustive") ;;
    aarch64)
      arguments=(-DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/aarch64-linux-gnu.cmake"
                 -DCMAKE_BUILD_TYPE=Release) ;;
    windows-x86-64)
      # What the Windows release is built as, compared with the Linux build by its tests too.
      arguments=(-DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/mingw-w64.cmake"
                 -DCMAKE_BUILD_TYPE=RelWithDebInfo "$linux_program" "$exhaustive")
      wine=1 ;;
    windows-i686)
      arguments=(-DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/mingw-w64-i686.cmake"
                 -DCMAKE_BUILD_TYPE=Release "$linux_program" "$exhaustive")
      wine=1 ;;
    *) return 1 ;;
  esac
}

# Sets `used` to the processor seconds taken so far by the programs this script started
# (times runs in this shell: a subshell's count starts at 0).
used() {
  times >"$root/times.txt"
  used=$(awk 'NR == 2 { s = 0; for (i = 1; i <= 2; ++i) { split($i, t, /[ms]/); s += t[1] * 60 + t[2] }
                        printf "%d", s }' "$root/times.txt")
}

summary=$root/summary.txt
: >"$summary"
note() { echo "$*" | tee -a "$summary"; }
failed=0
compared=()
declare -A environment  # the portability.env of each build's runs
matrix_start=$SECONDS

for name in "${names[@]}"; do
  dir=$root/$name
  log=$dir.log
  if ! configure_arguments "$name"; then
    note "matrix: no configuration named $name"
    failed=1
    continue
  fi
  echo "matrix: $name ..."
  start=$SECONDS
  used
  cpu=$used
  step=configure
  {
    cmake -S "$source_dir" -B "$dir" "${arguments[@]}" "${common[@]}" &&
      step=build && cmake --build "$dir" -j "$jobs" &&
      step=test && if [ "$wine" = 1 ]; then bash "$source_dir/tests/portability/wine_ctest.sh" "$dir"
                   else ctest --test-dir "$dir" -j "$jobs" --output-on-failure; fi &&
      step=runs && bash "$source_dir/tests/e2e/same_bytes.sh" run "$root/runs/$name" \
        "$dir/portability.env" &&
      step=done
  } >"$log" 2>&1
  tests=$(grep -o 'tests passed.*' "$log" | head -1)
  # Under Wine: how many tests ran a second time because Wine could not start them.
  retries=$(sed -n 's/^wine retries: //p' "$log" | tail -1)
  [ -n "$retries" ] && tests="$tests; $retries retried after Wine's start failure"

  used
  if [ "$step" = done ]; then
    note "$(printf '%-16s ok    %4d s  %4d s cpu   %s' "$name" $((SECONDS - start)) \
      $((used - cpu)) "$tests")"
    compared+=("$root/runs/$name")
    environment[$root/runs/$name]=$dir/portability.env
  else
    note "$(printf '%-16s FAIL  %4d s  %4d s cpu   in %s; %s' "$name" $((SECONDS - start)) \
      $((used - cpu)) "$step" "$tests")"
    tail -40 "$log"
    failed=1
  fi
done

# Builds made elsewhere join the comparison with their program and fixed-clock driver.
for dir in ${MATRIX_EXTRA_BUILDS:-}; do
  name=extra-$(basename "$dir")
  if cmake --build "$dir" -j "$jobs" --target alocare alocare_fixed_clock >"$root/$name.log" 2>&1 &&
     bash "$source_dir/tests/e2e/same_bytes.sh" run "$root/runs/$name" "$dir/portability.env" \
       >>"$root/$name.log" 2>&1; then
    compared+=("$root/runs/$name")
    environment[$root/runs/$name]=$dir/portability.env
  else
    note "matrix: the runs of $dir failed (see $root/$name.log)"
    failed=1
  fi
done

# The same bytes from every build, and each build replays the new allocations of the next.
start=$SECONDS
used
cpu=$used
if [ "${#compared[@]}" -ge 2 ]; then
  bash "$source_dir/tests/e2e/same_bytes.sh" compare "${compared[@]}" || failed=1
  count=${#compared[@]}
  for ((i = 0; i < count; ++i)); do
    runs=${compared[i]}
    next=${compared[(i + 1) % count]}
    bash "$source_dir/tests/e2e/same_bytes.sh" replay "$runs" "${environment[$runs]}" "$next" ||
      failed=1
  done
fi
used
note "$(printf '%-16s %-5s %4d s  %4d s cpu   %d builds' comparison \
  "$([ "$failed" = 0 ] && echo ok || echo '-')" $((SECONDS - start)) $((used - cpu)) \
  "${#compared[@]}")"
note "matrix: $((SECONDS - matrix_start)) s, $used s of processor time in all"
exit "$failed"
