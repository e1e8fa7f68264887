#!/usr/bin/env bash
# Builds, with warnings as errors, the configurations that the build's options offer and that
# run-tests builds nowhere else: g++ optimised for release, the same with the sanitizers, and
# clang over every target (the fuzz run builds only the fuzzers). Each has its own build tree
# below build-warnings/; the benchmarks are left out, as the normal build compiles them. The
# first configuration that does not build stops the run and shows why.
# Usage: scripts/check-warnings.sh
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
trees=$top/build-warnings

# check NAME C_COMPILER CXX_COMPILER CMAKE_OPTIONS...
check() {
  local name=$1 cc=$2 cxx=$3
  shift 3
  echo "Checking for warnings: $name"
  if ! CC=$cc CXX=$cxx "$top/scripts/setup.sh" "$trees/$name" -DZORTA_WERROR=ON -DZORTA_BENCH=OFF "$@"; then
    echo "check-warnings: the $name configuration does not build with warnings as errors." >&2
    exit 1
  fi
}

check gcc-release gcc g++ -DCMAKE_BUILD_TYPE=Release
check gcc-release-sanitize gcc g++ -DCMAKE_BUILD_TYPE=Release -DZORTA_SANITIZE=ON
check clang-relwithdebinfo clang clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
