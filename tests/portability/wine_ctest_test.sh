#!/usr/bin/env bash
# wine_ctest.sh on a test project of its own (a CTestTestfile.cmake written here): a test
# that Wine's launcher could not start runs once more and is counted; a test that fails
# otherwise, even one that would pass on a second run, fails at once; a launcher failure twice
# fails.
set -uo pipefail
script=$(cd "$(dirname "$0")" && pwd)/wine_ctest.sh
work=$(mktemp -d "${TMPDIR:-/tmp}/alocare-wine-ctest.XXXXXX")
trap 'rm -rf "$work"' EXIT
failed=0

# A test that fails on its first TIMES runs with MESSAGE, then passes.
failing_test() {
  local name=$1 times=$2 message=$3
  printf 'add_test(%s "/bin/bash" "-c" "n=$(cat %s/%s 2>/dev/null || echo 0); echo $((n + 1)) >%s/%s; [ $n -ge %s ] || { echo \\"%s\\"; exit 1; }")\n' \
    "$name" "$work" "$name" "$work" "$name" "$times" "$message"
}

# check LABEL WANTED_STATUS WANTED_RETRIES TEST_LINES...
check() {
  local label=$1 want_status=$2 want_retries=$3 project=$work/project status retries
  shift 3
  rm -rf "$project" "$work"/t_*
  mkdir -p "$project"
  printf 'add_test(t_passes "/bin/true")\n' >"$project/CTestTestfile.cmake"
  printf '%s\n' "$@" >>"$project/CTestTestfile.cmake"
  bash "$script" "$project" >"$work/out.txt" 2>&1
  status=$?
  retries=$(sed -n 's/^wine retries: //p' "$work/out.txt" | tail -1)
  if [ "$status" != "$want_status" ] || [ "$retries" != "$want_retries" ]; then
    echo "FAIL wine_ctest: $label: status $status, retries '$retries'; expected $want_status, $want_retries"
    tail -5 "$work/out.txt"
    failed=1
  fi
}

launcher='wine: ShellExecuteEx failed: File not found.'
check "all pass" 0 0
check "Wine could not start a test once" 0 1 "$(failing_test t_launcher 1 "$launcher")"
check "a failure that passes on a second run" 1 0 "$(failing_test t_flaky 1 "a wrong number")"
check "Wine could not start a test twice" 1 1 "$(failing_test t_launcher 2 "$launcher")"
check "a start failure beside a real failure" 1 0 "$(failing_test t_launcher 1 "$launcher")" \
  "$(failing_test t_flaky 1 "a wrong number")"

[ "$failed" = 0 ] && echo "ok wine_ctest: only Wine's start failure runs again, once, counted"
exit "$failed"
