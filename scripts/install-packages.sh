#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, if any is missing: as root
# directly, otherwise through sudo. apt's own words go to LOG, one line for each step to
# the user, and the end of the log when a step fails.
# Usage: scripts/install-packages.sh [LOG]     (default: build/apt.log at the top)
set -euo pipefail
top=$(cd "${BASH_SOURCE[0]%/*}/.." && pwd)
log=${1:-$top/build/apt.log}

# One package a line in packages.txt beside this script.
mapfile -t packages <"$top/scripts/packages.txt"

# A package that was removed but not purged still has a status ("deinstall ok
# config-files"), so only "install ok installed" counts.
installed() {
  [ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" = "install ok installed" ]
}

missing=()
for package in "${packages[@]}"; do
  installed "$package" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
how=""
if [ "$(id -u)" != 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "These packages are missing: ${missing[*]}." >&2
    echo "Install them as root, or install sudo, and run this again." >&2
    exit 1
  fi
  # sudo clears the environment, so the setting goes on its command line.
  as_root=(sudo DEBIAN_FRONTEND=noninteractive)
  how=" with sudo, which may ask for your password"
fi

# Nothing but bash itself and the package tools from here on (mkdir only for a missing
# directory): the set-up runs on machines that lack almost everything.
[ -d "${log%/*}" ] || mkdir -p "${log%/*}"
: >"$log"
shown_log=${log#"$PWD"/}
count="${#missing[@]} packages"
[ ${#missing[@]} -eq 1 ] && count="1 package"
echo "Installing $count$how (log: $shown_log) ..."
echo "  ${missing[*]}"

# apt_step TEXT ARGUMENTS...: one line for the step; apt-get's output goes to the log.
apt_step() {
  local text=$1
  shift
  echo "  $text"
  echo "\$ apt-get $*" >>"$log"
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get "$@" </dev/null >>"$log" 2>&1
}

failed() {
  local lines from
  mapfile -t lines <"$log"
  from=$((${#lines[@]} > 20 ? ${#lines[@]} - 20 : 0))
  printf '%s\n' "${lines[@]:from}" >&2
  echo "$1; the whole log is in $shown_log." >&2
  exit 1
}

# A fresh machine's package lists are often empty: without this, every package would
# first be reported as unknown.
if ! apt_step "refreshing the package lists ..." update -qq; then
  echo "  refreshing the package lists failed; trying with the lists there are" >&2
fi
apt_step "unpacking and setting them up ..." install -y "${missing[@]}" || failed "Installing the packages failed"
