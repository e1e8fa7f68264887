#!/usr/bin/env bash
# Installs what building and testing need on a Debian machine, then configures and builds
# one build tree. Usage: scripts/setup.sh BUILD_DIR [cmake options...]
# With BUILD_TARGET set, only that target (and what it needs) is built.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
build=$1
shift
mkdir -p "$build"
"$top/scripts/install-packages.sh" "$build/apt.log"

log=$build/build.log
echo "Building in ${build#"$PWD"/} (log: ${log#"$PWD"/}) ..."
if ! { cmake -S "$top" -B "$build" "$@" && cmake --build "$build" -j"$(nproc)" ${BUILD_TARGET:+--target "$BUILD_TARGET"}; } 2>&1 |
  "$top/scripts/build-progress.sh" "$log"; then
  tail -n 60 "$log" >&2
  echo "The build failed; the whole log is in $log." >&2
  exit 1
fi
