#!/usr/bin/env bash
# Checks that the packages of `make dist` are reproducible: anyone who builds the same commit
# gets the same bytes.
#
#   packaging/check_reproducible.sh [DIST_FOLDER]      (default: dist, made by `make dist`)
#
# - DIST_FOLDER/SHA256SUMS names every package there, and `sha256sum -c` accepts it.
# - The packages are built a second time, as a new user would: `make dist` in a fresh clone of
#   the same commit, in another folder, later, with another time zone, umask and locale, and
#   without the portability matrix (so the Windows builds are configured anew). Every package
#   of the two builds, and their SHA256SUMS, must be the same, byte for byte (cmp). On a
#   difference diffoscope, when installed (Debian package diffoscope), shows where.
# The checkout must hold no uncommitted change to tracked files: the clone has the commit alone.
set -euo pipefail
cd "$(dirname "$0")/.."
dist=$(cd "${1:-dist}" && pwd)
source_dir=$PWD
start=$SECONDS

failures=0
fail() {
  echo "FAIL $*"
  failures=$((failures + 1))
}
ok() { echo "ok   $*"; }

if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "reproducible: the checkout has uncommitted changes, which a clone would not build:"
  git status --short --untracked-files=no
  exit 1
fi
commit=$(git rev-parse HEAD)

# --- the checksums ---------------------------------------------------------------------------
packages=$(cd "$dist" && find . -maxdepth 1 -type f -name 'alocare*' -printf '%P\n' |
  LC_ALL=C sort)
if [ -z "$packages" ]; then
  fail "no package in $dist"
elif [ ! -f "$dist/SHA256SUMS" ]; then
  fail "no $dist/SHA256SUMS"
elif [ "$(awk '{ print $2 }' "$dist/SHA256SUMS")" != "$packages" ]; then
  fail "SHA256SUMS names other files than the packages:" \
    "$(awk '{ print $2 }' "$dist/SHA256SUMS" | tr '\n' ' ')"
elif (cd "$dist" && sha256sum --quiet --strict -c SHA256SUMS); then
  ok "SHA256SUMS: sha256sum -c accepts all $(wc -l <<<"$packages") packages"
else
  fail "SHA256SUMS: sha256sum -c rejects the packages"
fi

# --- the second build ------------------------------------------------------------------------
work=$(mktemp -d "${TMPDIR:-/tmp}/alocare-rebuild.XXXXXX")
trap 'chmod -R u+w "$work" 2>/dev/null || true; rm -rf "$work"' EXIT
clone=$work/elsewhere/alocare-rebuilt
mkdir -p "$clone"
git -C "$clone" init --quiet
git -C "$clone" fetch --quiet "$source_dir" HEAD
git -C "$clone" checkout --quiet --detach FETCH_HEAD
[ "$(git -C "$clone" rev-parse HEAD)" = "$commit" ] ||
  { echo "reproducible: the clone holds another commit"; exit 1; }
echo "reproducible: building commit ${commit:0:12} again in $clone"
rebuild_start=$SECONDS
if (
  cd "$clone"
  umask 077
  export TZ=Pacific/Kiritimati LC_ALL=C.UTF-8 LANG=C.UTF-8
  unset SOURCE_DATE_EPOCH
  make dist JOBS="${JOBS:-2}"
) >"$work/rebuild.log" 2>&1; then
  ok "second build: make dist in a fresh clone, TZ=Pacific/Kiritimati, umask 077," \
    "$((SECONDS - rebuild_start)) s"
else
  fail "second build: make dist in the fresh clone failed:"
  tail -40 "$work/rebuild.log"
fi

# --- the comparison --------------------------------------------------------------------------
rebuilt=$clone/dist
for package in $packages SHA256SUMS; do
  if [ ! -f "$rebuilt/$package" ]; then
    fail "$package: the second build made none"
  elif cmp -s "$dist/$package" "$rebuilt/$package"; then
    ok "$package: the same bytes from both builds"
  else
    fail "$package: the two builds differ:"
    cmp "$dist/$package" "$rebuilt/$package" || true
    if [ "$package" = SHA256SUMS ]; then
      diff "$dist/$package" "$rebuilt/$package" || true
    elif command -v diffoscope >/dev/null; then
      # The first lines of the report suffice to show where; a whole report can be huge.
      timeout 900 diffoscope --no-progress --text - "$dist/$package" "$rebuilt/$package" |
        head -n 300 || true
    else
      echo "     (install diffoscope to see where)"
    fi
  fi
done
for package in $(find "$rebuilt" -maxdepth 1 -type f -printf '%P\n' 2>/dev/null); do
  [ -f "$dist/$package" ] || fail "$package: made by the second build alone"
done

echo "reproducible: $((SECONDS - start)) s in all"
if [ "$failures" -gt 0 ]; then
  echo "reproducible: $failures check(s) failed"
  exit 1
fi
echo "reproducible: every package is the same, byte for byte"
