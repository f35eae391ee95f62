#!/usr/bin/env bash
# Every build of the program is one program: on the same fixed set of runs they write the same
# result files, seed files and console transcripts, byte for byte (the real program's dates
# aside, compared by their shape), and each replays the seed files the others wrote. The
# portability matrix (tests/portability/matrix.sh) runs this for all its builds.
#
#   same_bytes.sh run OUT ENV                  the fixed runs of one build, into folder OUT;
#                                              each must end with exit status 0
#   same_bytes.sh golden OUT                   the runs in OUT against the golden files kept
#                                              in same_bytes/ beside this script
#   same_bytes.sh check OUT ENV                run, then golden (the test of one build)
#   same_bytes.sh record OUT                   writes the runs of OUT as the golden files
#   same_bytes.sh compare OUT1 OUT2...         the runs of every build against those of OUT1
#   same_bytes.sh replay OUT ENV OTHER_OUT     re-allocations, by the build of ENV, from the
#                                              seed files of the new allocations in OTHER_OUT
#
# The golden files were recorded from the program and are confirmed by the independent
# reference of the allocation (tests/reference/check.py goldens), which draws every row, the
# unallocated and duplicate sections and the seed groups again from the seed files.
#
# ENV is a build's portability.env: the program, the fixed-clock driver (alocare_fixed_clock:
# new allocations draw from seeds of the clock), the emulator's words to put before them and
# the commands to run once before the first (Wine's server).
set -euo pipefail

# A group file of COUNT students, some of them with diacritics in UTF-8 and in the Windows
# code page, and a seed file of three groups as a teacher's editor may leave it.
prepare() {
  local folder=$1 count=$2
  mkdir -p "$folder/Dat"
  {
    printf 'Grupa 5 comparata\r\n'
    for k in $(seq 1 "$count"); do
      case $((k % 10)) in
        3) printf '%d. \xc8\x98tefan P\xc4\x83dure %d\r\n' "$k" "$k" ;;
        7) printf '%d. \xaatefan \xc3ndrei %d\r\n' "$k" "$k" ;;
        *) printf '%d. Student %d\r\n' "$k" "$k" ;;
      esac
    done
  } >"$folder/Dat/grupa.txt"
  printf ' seed_1:\r\n 12345 67890\r\n seed_2:\r\n 2147483562, 1\r\n' >"$folder/Dat/seeds.dat"
  printf ' seed_3:\r\n 13579\r\n 24680\r\n' >>"$folder/Dat/seeds.dat"
}

load() {
  program= driver= emulator= prepare=
  # shellcheck disable=SC1090
  source "$1"
  # A Wine server that is already running refuses to start again, which is fine.
  if [ -n "$prepare" ]; then eval "$prepare" || true; fi
}

# start FOLDER ANSWERS COMMAND...: one run in FOLDER; its transcript and exit status beside it.
# Every run of this script must end normally: any other status fails it at once.
start() {
  local folder=$1 answers=$2 status=0
  shift 2
  # shellcheck disable=SC2086
  (cd "$folder" && printf '%b' "$answers" | $emulator "$@" >"$folder.stdout" 2>"$folder.stderr") ||
    status=$?
  echo "$status" >"$folder.status"
  if [ "$status" != 0 ]; then
    fail "$(basename "$folder"): exit status $status, expected 0"
    head -5 "$folder.stderr"
  fi
}

# The runs: new allocations (seeds of the fixed clock) in one and three passes and over the
# largest range, re-allocations from the seed file in one, two and three passes and over the
# largest range (from the group file and typed).
runs() {
  local out
  rm -rf "$1"
  mkdir -p "$1"
  out=$(cd "$1" && pwd)
  prepare "$out/new_7" 7
  start "$out/new_7" 'Dat/grupa.txt\n1\n1\n1 10\n\n' "$driver" 1700000000 123
  prepare "$out/new_25" 25
  start "$out/new_25" 'Dat/grupa.txt\n2\n3\n1 10\n\n' "$driver" 1357481107 0
  prepare "$out/new_3000" 3000
  start "$out/new_3000" 'Dat/grupa.txt\n1\n1\n0 999\n\n' "$driver" 1357481107 999
  for count in 4 14 25; do
    prepare "$out/realloc_$count" "$count"
    start "$out/realloc_$count" 'Dat/grupa.txt\n1\n1\n1 10\nR\nDat/seeds.dat\n' "$program"
  done
  prepare "$out/realloc_3000" 3000
  start "$out/realloc_3000" 'Dat/grupa.txt\n1\n1\n0 999\nR\nDat/seeds.dat\n' "$program"
  # The same typed, without names: every problem number shows whole in the rows.
  prepare "$out/realloc_typed_3000" 0
  start "$out/realloc_typed_3000" '\n5\n3000\n1\n1\n0 999\nR\nDat/seeds.dat\n' "$program"
}

status=0
fail() {
  echo "FAIL same bytes: $*"
  status=1
}
shape() {
  sed -E 's/[0-9]{4}-[0-9]{2}-[0-9]{2}   [0-9]{2}:[0-9]{2}:[0-9]{2}/YYYY-MM-DD   hh:mm:ss/g' "$1"
}
# The console transcript: the Windows console ends its lines in CR LF.
console() { shape "$1" | tr -d '\r'; }
# The report up to its date line: the table and the sections of the allocation.
body() { sed -n '1,/^ [0-9]\{4\}-[0-9][0-9]-[0-9][0-9]   /p' "$1" | sed '$d'; }
list() { (cd "$1" && find . -type f | sort); }
writable() { [ -n "$(find "$1" -perm /222)" ]; }

compare_run() {
  local first=$1 other=$2 name
  name=$(basename "$other")
  cmp -s "$first.status" "$other.status" ||
    fail "$name: exit status $(cat "$other.status"), not $(cat "$first.status")"
  if ! diff <(console "$first.stdout") <(console "$other.stdout") >/dev/null; then
    fail "$name: the console transcripts differ"
    diff <(console "$first.stdout") <(console "$other.stdout") | head -10
  fi
  if ! diff <(list "$first") <(list "$other") >/dev/null; then
    fail "$name: other files"
    diff <(list "$first") <(list "$other") | head -10
    return
  fi
  local file
  while IFS= read -r file; do
    if ! cmp -s <(shape "$first/$file") <(shape "$other/$file"); then
      fail "$name: $file differs"
      diff <(shape "$first/$file" | cat -A) <(shape "$other/$file" | cat -A) | head -10
    fi
    case $file in
      *.rez) if writable "$other/$file"; then fail "$name: $file is not read-only"; fi ;;
    esac
  done < <(list "$other")
  if ! cmp -s <(console "$first.stderr") <(console "$other.stderr"); then
    fail "$name: the error output differs"
  fi
  [ -n "$(find "$other" -maxdepth 1 -name 'Seed_*.dat')" ] || fail "$name: no seed file"
}

golden_dir=$(cd "$(dirname "$0")" && pwd)/same_bytes
# The runs of $1 against the golden files: exit status, console transcript and error output,
# and every file the run wrote (the group file and seed file it was given aside).
golden() {
  local out=$1 run name expected file
  for expected in "$golden_dir"/*/; do
    expected=${expected%/}
    name=$(basename "$expected")
    run=$out/$name
    if [ ! -d "$run" ]; then
      fail "$name: no such run"
      continue
    fi
    [ "$(cat "$run.status")" = "$(cat "$expected/status")" ] ||
      fail "$name: exit status $(cat "$run.status"), the golden run's is $(cat "$expected/status")"
    if ! diff <(console "$expected/stdout") <(console "$run.stdout") >/dev/null; then
      fail "$name: the console transcript differs from the golden one"
      diff <(console "$expected/stdout") <(console "$run.stdout") | head -10
    fi
    [ -s "$run.stderr" ] && fail "$name: error output: $(head -3 "$run.stderr")"
    if ! diff <(list "$expected/files") <(list "$run" | grep -v '^\./Dat/') >/dev/null; then
      fail "$name: other files than the golden run's"
      diff <(list "$expected/files") <(list "$run" | grep -v '^\./Dat/') | head -10
      continue
    fi
    while IFS= read -r file; do
      if ! cmp -s <(shape "$expected/files/$file") <(shape "$run/$file"); then
        fail "$name: $file differs from the golden file"
        diff <(shape "$expected/files/$file" | cat -A) <(shape "$run/$file" | cat -A) | head -10
      fi
    done < <(list "$expected/files")
  done
  [ "$status" = 0 ] && echo "ok same bytes: the runs of $(basename "$out") are the golden runs"
}

record() {
  local out=$1 run name
  rm -rf "$golden_dir"
  for run in "$out"/new_*/ "$out"/realloc_*/; do
    run=${run%/}
    name=$(basename "$run")
    mkdir -p "$golden_dir/$name/files"
    cp "$run.status" "$golden_dir/$name/status"
    console "$run.stdout" >"$golden_dir/$name/stdout"
    (cd "$run" && find . -type f ! -path './Dat/*' -exec cp --parents {} "$golden_dir/$name/files/" \;)
    # Dates by their shape; the golden files stay writable in the checkout.
    while IFS= read -r file; do
      shape "$run/$file" >"$golden_dir/$name/files/$file"
    done < <(list "$golden_dir/$name/files")
    chmod -R u+w "$golden_dir/$name"
  done
  echo "recorded the golden runs of $(basename "$out") in $golden_dir"
}

case ${1:-} in
  run)
    load "$3"
    runs "$2"
    ;;
  check)
    load "$3"
    runs "$2"
    golden "$2"
    ;;
  golden)
    golden "$2"
    ;;
  record)
    record "$2"
    ;;
  compare)
    first=$2
    shift 2
    for other in "$@"; do
      for run in "$first"/new_*/ "$first"/realloc_*/; do
        compare_run "${run%/}" "$other/$(basename "$run")"
      done
    done
    [ "$status" = 0 ] && echo "ok same bytes: $# builds write what $(basename "$first") writes"
    ;;
  replay)
    mkdir -p "$2"
    out=$(cd "$2" && pwd)
    load "$3"
    other=$(cd "$4" && pwd)
    for new in "$other"/new_*/; do
      new=${new%/}
      name=$(basename "$new")
      count=$(sed -n 's/^ Numar de Studenti: *\([0-9]*\).*/\1/p' "$new"/*.rez)
      range=$(sed -n 's/^ Numere Probleme: \([0-9]*\)-\([0-9]*\) .*/\1 \2/p' "$new"/*.rez)
      exam=$(sed -n 's/^ Problema de Examen Nr.: \([0-9]*\).*/\1/p' "$new"/*.rez)
      set=$(sed -n 's/^ Set de Probleme: #\([0-9]*\).*/\1/p' "$new"/*.rez)
      folder="$out/replay_$name"
      rm -rf "$folder" "$folder".*
      prepare "$folder" "$count"
      cp "$new"/Seed_*.dat "$folder/Dat/chosen.dat"
      start "$folder" "Dat/grupa.txt\n$exam\n$set\n$range\nR\nDat/chosen.dat\n" "$program"
      if ! diff <(body "$new"/*.rez) <(body "$folder"/*.rez) >/dev/null; then
        fail "$name of $(basename "$other") is not replayed by $(basename "$out")"
        diff <(body "$new"/*.rez) <(body "$folder"/*.rez) | head -10
      fi
      cmp -s "$new"/Seed_*.dat "$folder"/Seed_*.dat ||
        fail "$(basename "$out") did not write back the seed groups of $name of $(basename "$other")"
    done
    [ "$status" = 0 ] &&
      echo "ok same bytes: $(basename "$out") replays the new allocations of $(basename "$other")"
    ;;
  *)
    echo "usage: same_bytes.sh run OUT ENV | check OUT ENV | golden OUT | record OUT | compare OUT... | replay OUT ENV OTHER_OUT" >&2
    exit 2
    ;;
esac
exit "$status"
