#!/usr/bin/env bash
# Runs the tests of a build under Wine, with one allowance: Wine now and then fails to start a
# program at all, and then its launcher prints "ShellExecuteEx failed" in place of the test's
# output. A failed test whose output holds that message is run once more; any other failure,
# and a second failure of the same test, fails at once. The tests run one at a time: test
# programs side by side under Wine can pick the same tmpfile() names.
#
#   wine_ctest.sh BUILD_DIR
#
# Prints CTest's output, then "wine retries: N" (the tests run a second time) on the last line;
# exits 0 when every test passed (the retried ones on their second run).
set -uo pipefail
build=$1
launcher_message='ShellExecuteEx failed'
junit=$build/Testing/wine-first-run.xml
mkdir -p "$build/Testing"
rm -f "$junit"

if ctest --test-dir "$build" --output-on-failure --output-junit "$junit"; then
  echo "wine retries: 0"
  exit 0
fi

# The failed tests of the first run: "launcher NAME" when the output holds the launcher's
# message, "other NAME" otherwise.
verdicts=$(python3 - "$junit" "$launcher_message" <<'PYTHON'
import sys
import xml.etree.ElementTree as tree
junit, message = sys.argv[1], sys.argv[2]
for case in tree.parse(junit).getroot().iter("testcase"):
    if case.get("status") not in ("fail", "failed") and case.find("failure") is None:
        continue
    output = "".join(part.text or "" for part in case.iter("system-out"))
    print(("launcher " if message in output else "other ") + case.get("name"))
PYTHON
) || { echo "wine_ctest: the first run's results cannot be read"; exit 1; }

retry=()
while read -r kind name; do
  [ -n "$kind" ] || continue
  if [ "$kind" != launcher ]; then
    echo "wine_ctest: $name failed, and not because Wine could not start it: no second run"
    echo "wine retries: 0"
    exit 1
  fi
  retry+=("$name")
done <<<"$verdicts"
[ "${#retry[@]}" -gt 0 ] || { echo "wine_ctest: CTest failed without a failed test"; exit 1; }

# Once more, exactly the tests Wine could not start (their names as regular expressions).
pattern=$(printf '%s\n' "${retry[@]}" | sed 's/[][\.*^$+?(){}|/]/\\&/g; s/.*/^&$/' | paste -sd '|')
echo "wine_ctest: Wine could not start ${retry[*]}; running them once more"
ctest --test-dir "$build" --output-on-failure -R "$pattern"
status=$?
echo "wine retries: ${#retry[@]}"
[ "$status" = 0 ]
