#!/usr/bin/env bash
# Runs every fuzz target for a bounded time, each from a scratch copy of its corpus kept under
# fuzz/corpus/<target>/ (so the checkout stays clean), and stops at the first target that finds
# a crash, a hang or a sanitizer report; the input that did it is kept and its path printed.
#
#   run_fuzz.sh BUILD_DIR [SECONDS_PER_TARGET]
set -euo pipefail

build=$(cd "$1" && pwd)
seconds=${2:-15}
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/alocare-fuzz-run.XXXXXX")
keep=0
trap '[ "$keep" = 1 ] || rm -rf "$scratch"' EXIT

for target in group_file list_directed layout_read layout_write; do
  corpus="$scratch/$target/corpus"
  artifacts="$scratch/$target/artifacts/"
  mkdir -p "$corpus" "$artifacts"
  cp -R "$here/corpus/$target/." "$corpus/"
  options=(-max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -print_final_stats=1
           -artifact_prefix="$artifacts")
  [ -f "$here/$target.dict" ] && options+=(-dict="$here/$target.dict")
  log="$scratch/$target/log"
  # The targets write each input to a file: in memory when the machine has a memory folder.
  files_folder=${TMPDIR:-/tmp}
  [ -d /dev/shm ] && [ -w /dev/shm ] && files_folder=/dev/shm
  if ! TMPDIR=$files_folder "$build/fuzz/alocare_fuzz_$target" "${options[@]}" "$corpus" >"$log" 2>&1; then
    keep=1
    tail -n 60 "$log"
    echo "fuzz: $target FAILED; the input is in $artifacts, the log in $log"
    exit 1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  coverage=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1)
  echo "fuzz: $target ok, $runs executions in ${seconds} s, $coverage, corpus $(ls "$corpus" | wc -l) inputs"
done
