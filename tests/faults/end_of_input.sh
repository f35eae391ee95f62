#!/usr/bin/env bash
# The console input ends at every question of a complete re-allocation run in turn (its
# answers cut after k lines, for every k, and once in the middle of the range answer). Each
# time the run ends in an error stop (status 1) naming the console and the line it wanted,
# and the folder holds nothing new: the result file created before the end is removed, the
# message saying so; never a seed file, never a temporary file.
#
#   end_of_input.sh PROGRAM FAULT_LIBRARY
source "$(dirname "$0")/fault_lib.sh"

end_message() {  # LINE EXPECTED
  echo "alocare: Eroare de intrare: consola, linia $1: se astepta $2, s-a gasit sfarsitul intrarii."
}
INPUT_FILES="Dat/grupa.txt
Dat/seed.dat"

# k lines typed | the error output | whether the result file exists by then
cases=(
  "0|$(end_message 1 'un text')|no"  # no group file chosen: the manual entry asks the group
  "1|$(end_message 2 'un numar intreg')|no"
  "2|$(end_message 3 'un numar intreg')|no"
  "3|$(end_message 4 'un numar intreg')|no"
  "4|$(end_message 5 'o linie de text')|yes"
  # The seed file chooser takes the end of the input as "no file chosen", as the open-file
  # dialog closed without a choice: the open of that nothing fails.
  "5|alocare: Eroare la deschidere: nu a fost ales niciun fisier.|yes"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r k message result_exists <<<"$entry"
  CONTEXT="input cut after $k lines"
  new_case "cut_$k"
  cp "$CASE/Dat/grupa.txt" "$CASE/Dat/seed.dat" "$WORK/"
  typed=$(first_lines "$k" "$REALLOCATION"; echo .)
  run_program "${typed%.}"
  expect_status 1
  if [ "$result_exists" = yes ]; then
    expect_error "$message
alocare: Fisierul de rezultate '$RESULT.rez' a fost sters (rularea s-a oprit la eroare)."
  else
    expect_error "$message"
  fi
  expect_files "$INPUT_FILES"
  expect_same Dat/grupa.txt "$WORK/grupa.txt"
  expect_same Dat/seed.dat "$WORK/seed.dat"
done

# Half an answer: the range's first number, then the end (the second number is looked for on
# the next line, which never comes).
CONTEXT="input cut inside the range answer"
new_case cut_range
run_program $'1\n1\n1\n1'
expect_status 1
expect_error "$(end_message 5 'un numar intreg')"
expect_files "$INPUT_FILES"

# The whole input: the run ends normally (the cases above cut a working run).
CONTEXT="the whole input"
new_case whole
run_program "$REALLOCATION"
expect_status 0
expect_error ""
expect_files "$INPUT_FILES
$RESULT.rez
$SEED.dat"

finish
