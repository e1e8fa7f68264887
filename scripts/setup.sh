#!/usr/bin/env bash
# Installs what building and testing need on a Debian machine, then configures and builds
# one build tree. Usage: scripts/setup.sh BUILD_DIR [cmake options...]
set -euo pipefail

packages=(cmake g++ make libgtest-dev libgmock-dev libncurses-dev libvterm-dev tmux libpng-dev zlib1g-dev console-data)
missing=()
for package in "${packages[@]}"; do
  dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  if ! apt-get install -y "${missing[@]}" </dev/null; then
    apt-get update </dev/null
    apt-get install -y "${missing[@]}" </dev/null
  fi
fi

top=$(cd "$(dirname "$0")/.." && pwd)
build=$1
shift
mkdir -p "$build"
log=$build/build.log
echo "Building in $build (log: $log) ..."
if ! { cmake -S "$top" -B "$build" "$@" && cmake --build "$build" -j"$(nproc)"; } >"$log" 2>&1; then
  tail -n 60 "$log" >&2
  echo "The build failed; the whole log is in $log." >&2
  exit 1
fi
