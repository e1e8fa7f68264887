#!/usr/bin/env bash
# Runs a program with --help, as a user does before anything else, and checks that the answer
# reads on an 80-column terminal: it exits 0, says something on stdout and nothing on stderr,
# and no line is wider than 80 columns or holds a tab (whose width is the terminal's).
# Usage: help_width.sh PROGRAM
set -uo pipefail
export LC_ALL=C.UTF-8 # a column is a character, not a byte
program=$1
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT

text=$("$program" --help 2>"$errors" </dev/null)
status=$?
fault=0
problem() {
  echo "$program --help: $*" >&2
  fault=1
}
[ "$status" -eq 0 ] || problem "exit status $status"
[ -s "$errors" ] && problem "wrote to stderr: $(head -c 200 "$errors")"
[ -n "$text" ] || problem "printed nothing"
number=0
while IFS= read -r line; do
  number=$((number + 1))
  [[ $line == *$'\t'* ]] && problem "line $number holds a tab: $line"
  ((${#line} > 80)) && problem "line $number is ${#line} columns wide: $line"
done <<<"$text"
exit "$fault"
