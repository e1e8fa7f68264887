#!/usr/bin/env bash
# Runs a build tree's tests one test program (ctest label) at a time and prints one line
# for each program that passes. A program with a failure shows its ctest output in full,
# less the lines of the tests that passed. Exit status 1 when any test failed, or when the
# build tree holds no tests at all.
# Usage: scripts/run-test-programs.sh BUILD_DIR
set -euo pipefail
cd "$1"
jobs=$(nproc)

# ctest's lines for a test that starts and for one that passed.
routine='^ +Start +[0-9]+: |^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* +Passed +[0-9.]+ sec$'

# One group: its line when all pass, else what failed and why.
run_group() {
  local name=$1 output count=all
  shift
  if output=$(ctest "$@" --output-on-failure -j"$jobs" 2>&1); then
    [[ $output =~ out\ of\ ([0-9]+) ]] && count=${BASH_REMATCH[1]}
    printf '  %-26s %s passed\n' "$name" "$count"
    return 0
  fi
  printf '  %-26s FAILED\n' "$name"
  printf '%s\n' "$output" | grep -vE "$routine" || true
  return 1
}

labels=()
while IFS= read -r line; do
  [[ $line =~ ^\ +([^ ].*)$ ]] && labels+=("${BASH_REMATCH[1]}")
done < <(ctest --print-labels)

echo "Testing in $PWD ..."
failed=0
groups=0
for label in "${labels[@]}"; do
  run_group "$label" -L "^${label}\$" || failed=1
  groups=$((groups + 1))
done
# Tests that carry no label run as one more group.
if [[ $(ctest -N -LE .) =~ Total\ Tests:\ ([0-9]+) ]] && [ "${BASH_REMATCH[1]}" -gt 0 ]; then
  run_group "tests without a program" -LE . || failed=1
  groups=$((groups + 1))
fi
# A tree that was never built, or built without its tests, has passed nothing.
if [ "$groups" -eq 0 ]; then
  echo "  no tests found in $PWD" >&2
  exit 1
fi
exit "$failed"
