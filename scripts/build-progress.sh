#!/usr/bin/env bash
# Reads a build's output on standard input, keeps all of it in LOG, and shows only how far
# the build has got: on a terminal one line that counts up, elsewhere (a CI log) a line at
# every tenth. Usage: ... | scripts/build-progress.sh LOG
set -euo pipefail
log=$1

on_terminal=false
[ -t 1 ] && on_terminal=true
shown=-1
while IFS= read -r line || [ -n "$line" ]; do
  printf '%s\n' "$line" >&3
  # CMake's Makefiles begin a step with the share done, "[ 45%]".
  [[ $line =~ ^\[\ *([0-9]+)%\] ]] || continue
  percent=${BASH_REMATCH[1]}
  # Parallel jobs report out of order: only a share larger than the last one counts.
  [ "$percent" -gt "$shown" ] || continue
  if $on_terminal; then
    printf '\r  %3d%% built' "$percent"
  elif [ $((percent / 10)) -gt $((shown / 10)) ] || [ "$shown" -lt 0 ]; then
    printf '  %3d%% built\n' "$percent"
  fi
  shown=$percent
done 3>"$log"
if $on_terminal && [ "$shown" -ge 0 ]; then echo; fi
