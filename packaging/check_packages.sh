#!/usr/bin/env bash
# Checks the packages of `make dist` as their users meet them.
#
#   packaging/check_packages.sh [DIST_FOLDER]      (default: dist)
#
# - Every archive holds exactly the files of a fixed list: nothing from the build tree, no
#   tests. No installed file names the folder the packages were built in.
# - The Debian package reads as a maintainer expects (name, version, section, computed
#   dependencies), passes lintian without an error when lintian is installed, and installs:
#   as root it is installed with dpkg (and removed again at the end), otherwise unpacked into a
#   scratch root. The installed `alocare --version` and a scripted run of the installed example
#   group are checked, and that run is replayed from its own seed file.
# - The .tar.gz unpacks to a tree whose program runs.
# - Each Windows zip unpacks into a new folder, where alocare.exe (linked statically: it needs no
#   MinGW DLL) runs under Wine on the example group and replays the Linux run's seed file to the
#   same rows; CITESTE.txt is plain ASCII with CR LF line ends.
# - The verify page of `make web` is dist/alocare-verifica-VERSION.html, and the same bytes in the
#   Debian package, the .tar.gz and each zip.
#   Wine runs in WINEPREFIX, by default the prefix of the matrix's 64-bit Windows build, which
#   runs the 32-bit program as well. Both zips (win64 and win32) are required.
# - A check whose tool is missing (lintian, objdump, Wine) fails in CI (CI=true); elsewhere it is
#   skipped with a line that says so. A tool that cannot read its file fails everywhere.
set -euo pipefail
cd "$(dirname "$0")/.."
dist=$(cd "${1:-dist}" && pwd)
version=$(sed -n 's/^project(alocare VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "check: no version in CMakeLists.txt"; exit 1; }
source_dir=$PWD

work=$(mktemp -d "${TMPDIR:-/tmp}/alocare-packages.XXXXXX")
installed_deb=0
cleanup() {
  if [ "$installed_deb" = 1 ]; then dpkg --purge alocare >/dev/null || true; fi
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() {
  echo "FAIL $*"
  failures=$((failures + 1))
}
ok() { echo "ok   $*"; }
# A check that cannot run here (a tool missing): in CI (CI=true) that is a failure, since CI
# installs every tool; elsewhere it is skipped, and says so.
cannot_check() {
  if [ "${CI:-}" = true ]; then
    fail "$* (CI must run every check)"
  else
    echo "skip $* (outside CI only)"
  fi
}

# Compares the file list of an archive (stdin, one path a line, folders left out) with the
# expected one. Called with the list redirected in, not piped, so that a failure counts.
same_files() {
  local what=$1 expected=$2
  if diff <(printf '%s\n' "$expected" | sort) <(grep -v '/$' | sed 's|^\./||' | sort) \
      >"$work/files.diff"; then
    ok "$what holds exactly the expected files"
  else
    fail "$what holds other files (< expected, > found):"
    cat "$work/files.diff"
  fi
}

# No file of an unpacked tree may carry the path of the source or build folders.
no_build_paths() {
  local what=$1 tree=$2
  if grep -rlF "$source_dir" "$tree" >"$work/paths"; then
    fail "$what: files name the build folder: $(tr '\n' ' ' <"$work/paths")"
  else
    ok "$what: no file names the build folder"
  fi
}

# The answers of one scripted run of the example group (its group file is number 1 of the
# chooser's list): examination 1, set 2, problems 1 to 10, then a new allocation or, given a
# seed file, a re-allocation from it.
answers() {
  if [ $# = 0 ]; then printf '1\n1\n2\n1 10\n\n'; else printf '1\n1\n2\n1 10\nR\n%s\n' "$1"; fi
}
result="Probleme Examen Nr_1 (1-10) Grupa 3112 anul II.rez"
seed="Seed_1 (1-10) Grupa 3112 anul II.dat"
replayed="Probleme Examen Nr_1 (1-10) Grupa 3112 anul II[1].rez"
# The report up to its date line: what a replay must reproduce.
rows() { sed -n '1,/^ [0-9]\{4\}-[0-9][0-9]-[0-9][0-9]   /p' "$1" | sed '$d'; }

# Checks the files of a new allocation of the example group in folder $2, then replays it
# there from its seed file with the command "$@" after $1 and $2.
check_run_and_replay() {
  local what=$1 folder=$2
  shift 2
  # Read-only by its permission bits: root may write anything.
  if [ -f "$folder/$result" ] && [ -z "$(find "$folder/$result" -perm /222)" ] &&
     [ -f "$folder/$seed" ] &&
     [ "$(rows "$folder/$result" | grep -c '^ *[1-7]     ')" = 7 ]; then
    ok "$what: a new allocation wrote a read-only result file of 7 rows and a seed file"
  else
    fail "$what: the new allocation did not write the expected files"
    ls -l "$folder"
    return
  fi
  if (cd "$folder" && answers "$seed" | "$@" >"$work/replay.out" 2>&1) &&
     [ -f "$folder/$replayed" ] &&
     diff <(rows "$folder/$result") <(rows "$folder/$replayed") >/dev/null; then
    ok "$what: the allocation replays from its seed file to the same rows"
  else
    fail "$what: the replay from the seed file differs"
    cat "$work/replay.out"
  fi
}

# The verify page: dist/alocare-verifica-VERSION.html, and the same bytes in each package.
page="$dist/alocare-verifica-$version.html"
if [ -f "$page" ] && grep -q "alocare $version" "$page"; then
  ok "alocare-verifica-$version.html: the verify page of version $version"
else
  fail "no verify page alocare-verifica-$version.html of version $version in $dist"
fi
same_page() {
  if cmp -s "$page" "$2"; then ok "$1: the verify page is dist's"; else fail "$1: no such page"; fi
}

# --- the Debian package ----------------------------------------------------------------------
deb="$dist/alocare_${version}_amd64.deb"
if [ ! -f "$deb" ]; then
  fail "no Debian package $deb"
else
  field() { dpkg-deb -f "$deb" "$1"; }
  [ "$(field Package)" = alocare ] && [ "$(field Version)" = "$version" ] &&
    [ "$(field Section)" = education ] && [ "$(field Architecture)" = amd64 ] &&
    [ -n "$(field Maintainer)" ] && [ -n "$(field Description)" ] &&
    ok "deb: alocare $version, section education, amd64, maintainer and description" ||
    fail "deb: control fields: $(dpkg-deb -f "$deb" Package Version Section | tr '\n' ' ')"
  # dpkg-shlibdeps found the C library, the one run-time library the program links shared
  # (the C++ and GCC support libraries are linked into it).
  depends=$(field Depends)
  [[ "$depends" == *"libc6 (>="* && "$depends" != *libstdc++6* ]] &&
    ok "deb: computed dependencies: $depends" || fail "deb: dependencies '$depends'"

  same_files "deb" \
"usr/bin/alocare
usr/share/alocare/alocare-verifica.html
usr/share/alocare/example/Dat/grupa_3112.txt
usr/share/doc/alocare/README.md
usr/share/doc/alocare/changelog.gz
usr/share/doc/alocare/copyright
usr/share/man/man1/alocare.1.gz" < <(dpkg-deb -c "$deb" | awk '{print $6}')
  dpkg-deb -x "$deb" "$work/deb-tree"
  no_build_paths deb "$work/deb-tree"
  same_page deb "$work/deb-tree/usr/share/alocare/alocare-verifica.html"
  if zcat "$work/deb-tree/usr/share/man/man1/alocare.1.gz" | grep -q "alocare $version"; then
    ok "deb: the manual page carries version $version"
  else
    fail "deb: the manual page lacks the version"
  fi

  if command -v lintian >/dev/null; then
    if lintian --fail-on error --display-info --tag-display-limit 0 "$deb" >"$work/lintian" 2>&1
    then
      ok "deb: lintian reports no error$( [ -s "$work/lintian" ] && echo ', only:')"
    else
      fail "deb: lintian reports errors:"
    fi
    grep -E '^[EWIP]:' "$work/lintian" | sed 's/^/     /' || true
  else
    cannot_check "deb: lintian is not installed"
  fi

  # Installed as the user gets it, or, without the rights for that, unpacked into a scratch root.
  if [ "$(id -u)" = 0 ] && dpkg -i "$deb" >"$work/dpkg.out" 2>&1; then
    installed_deb=1
    program=/usr/bin/alocare
    example=/usr/share/alocare/example
    ok "deb: installed with dpkg -i"
  else
    [ "$(id -u)" = 0 ] && { fail "deb: dpkg -i failed:"; cat "$work/dpkg.out"; }
    [ "$(id -u)" = 0 ] || echo "note deb: not root, so checked unpacked instead of installed"
    program="$work/deb-tree/usr/bin/alocare"
    example="$work/deb-tree/usr/share/alocare/example"
  fi
  if [ "$("$program" --version | head -1)" = "alocare $version" ]; then
    ok "deb: $program --version prints alocare $version"
  else
    fail "deb: $program --version prints '$("$program" --version)'"
  fi
  mkdir "$work/deb-run"
  cp -R "$example/." "$work/deb-run"
  if (cd "$work/deb-run" && answers | "$program" >"$work/deb-run.out" 2>&1); then
    check_run_and_replay deb "$work/deb-run" "$program"
  else
    fail "deb: the scripted run of the installed example failed:"
    cat "$work/deb-run.out"
  fi
  if [ "$installed_deb" = 1 ]; then
    dpkg --purge alocare >/dev/null
    installed_deb=0
    if [ -e /usr/bin/alocare ] || [ -e /usr/share/alocare ] || [ -e /usr/share/doc/alocare ]; then
      fail "deb: files left behind after dpkg --purge"
    else
      ok "deb: removed again without a trace"
    fi
  fi
fi

# --- the .tar.gz of the installed tree -------------------------------------------------------
tgz=$(ls "$dist"/alocare-"$version"-linux-*.tar.gz 2>/dev/null | head -1 || true)
if [ -z "$tgz" ]; then
  fail "no .tar.gz in $dist"
else
  top=$(basename "$tgz" .tar.gz)
  same_files "$(basename "$tgz")" \
"$top/bin/alocare
$top/share/alocare/alocare-verifica.html
$top/share/alocare/example/Dat/grupa_3112.txt
$top/share/doc/alocare/README.md
$top/share/doc/alocare/changelog.gz
$top/share/doc/alocare/copyright
$top/share/man/man1/alocare.1.gz" < <(tar tzf "$tgz")
  mkdir "$work/tgz"
  tar xzf "$tgz" -C "$work/tgz"
  no_build_paths "$(basename "$tgz")" "$work/tgz"
  same_page "$(basename "$tgz")" "$work/tgz/$top/share/alocare/alocare-verifica.html"
  [ "$("$work/tgz/$top/bin/alocare" --version | head -1)" = "alocare $version" ] &&
    ok "$(basename "$tgz"): bin/alocare --version prints alocare $version" ||
    fail "$(basename "$tgz"): bin/alocare does not run"
fi

# --- the Windows zips ------------------------------------------------------------------------
# Both are required: the 64-bit and the 32-bit program.
zips=("$dist/alocare-$version-win64.zip" "$dist/alocare-$version-win32.zip")
for zip in "${zips[@]}"; do
  [ -f "$zip" ] || fail "no Windows zip $(basename "$zip") in $dist"
done
export WINEPREFIX=${WINEPREFIX:-$source_dir/build-matrix/windows-x86-64/wine-prefix}
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine_started=0
start_wine() {
  # A new prefix is set up once, quietly; then the Wine server and its services start with
  # nothing open but /dev/null, so that they hold no output of the runs below open.
  [ "$wine_started" = 1 ] && return
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wine wineboot -i </dev/null >/dev/null 2>&1 || true
    wineserver -w
  fi
  wineserver -p10 </dev/null >/dev/null 2>&1 || true  # 2: one runs already
  wine wineboot </dev/null >/dev/null 2>&1 || true
  wine_started=1
}
for zip in "${zips[@]}"; do
  [ -f "$zip" ] || continue
  name=$(basename "$zip" .zip)
  same_files "$name.zip" \
"$name/alocare.exe
$name/alocare-verifica.html
$name/CITESTE.txt
$name/LICENSE.txt
$name/Dat/grupa_3112.txt" < <(cmake -E tar tf "$zip")
  folder="$work/$name-unpacked"
  mkdir "$folder"
  (cd "$folder" && cmake -E tar xf "$zip")
  folder="$folder/$name"
  no_build_paths "$name.zip" "$folder"
  same_page "$name.zip" "$folder/alocare-verifica.html"
  # Plain ASCII, every line ended by CR LF.
  if ! LC_ALL=C grep -q '[^[:print:][:space:]]' "$folder/CITESTE.txt" &&
     [ "$(grep -c $'\r$' "$folder/CITESTE.txt")" = "$(wc -l <"$folder/CITESTE.txt")" ] &&
     grep -q "alocare $version" "$folder/CITESTE.txt"; then
    ok "$name.zip: CITESTE.txt is ASCII with CR LF line ends and names version $version"
  else
    fail "$name.zip: CITESTE.txt is not ASCII with CR LF line ends"
  fi
  # Static: none of the MinGW run-time DLLs among the imports. The import table is read with
  # objdump (binutils reads both PE formats); the 32-bit static run time still names
  # libgcc_s_dw2-1.dll as a string (it looks for that DLL at run time, optionally), so the
  # bytes of the program say nothing. objdump must read the file, and every Windows program
  # imports KERNEL32.dll: an import table without it was not read.
  if ! command -v objdump >/dev/null; then
    cannot_check "$name.zip: objdump is not installed, the imports of alocare.exe are not read"
  elif ! objdump -p "$folder/alocare.exe" >"$work/$name.imports" 2>&1; then
    fail "$name.zip: objdump cannot read alocare.exe: $(head -2 "$work/$name.imports")"
  elif ! grep -qi 'DLL Name: KERNEL32\.dll' "$work/$name.imports"; then
    fail "$name.zip: no import table read from alocare.exe"
  elif grep 'DLL Name' "$work/$name.imports" |
       grep -qiE 'libstdc\+\+-6\.dll|libgcc_s_[a-z0-9]*-1\.dll|libwinpthread-1\.dll'; then
    fail "$name.zip: alocare.exe needs MinGW DLLs"
  else
    ok "$name.zip: alocare.exe needs no MinGW DLL"
  fi
  if ! command -v wine >/dev/null; then
    cannot_check "$name.zip: Wine is not installed, alocare.exe is not run"
    continue
  fi
  start_wine
  version_line=$(cd "$folder" && wine ./alocare.exe --version </dev/null 2>&1 | tr -d '\r' |
    head -1)
  [ "$version_line" = "alocare $version" ] &&
    ok "$name.zip: alocare.exe --version under Wine prints alocare $version" ||
    fail "$name.zip: alocare.exe --version under Wine prints '$version_line'"
  if (cd "$folder" && answers | wine ./alocare.exe >"$work/$name.out" 2>&1); then
    check_run_and_replay "$name.zip under Wine" "$folder" wine ./alocare.exe
  else
    fail "$name.zip: the scripted run of the example under Wine failed:"
    cat "$work/$name.out"
  fi
  # The seed file of the Linux run replays to the same rows on Windows.
  if [ -f "$work/deb-run/$seed" ]; then
    cp "$work/deb-run/$seed" "$folder/linux-seed.dat"
    rm -f "$folder/$replayed"
    if (cd "$folder" && answers linux-seed.dat | wine ./alocare.exe >/dev/null 2>&1) &&
       diff <(rows "$work/deb-run/$result") <(rows "$folder/$replayed") >/dev/null; then
      ok "$name.zip: the seed file of the Linux run replays to the same rows"
    else
      fail "$name.zip: the Linux seed file replays to other rows"
    fi
  fi
done

if [ "$failures" -gt 0 ]; then
  echo "check: $failures package check(s) failed"
  exit 1
fi
echo "check: every package check passed"
