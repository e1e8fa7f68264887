#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, if any is missing: as root
# directly, otherwise through sudo. Usage: scripts/install-packages.sh
set -euo pipefail

# One package a line in packages.txt beside this script.
mapfile -t packages <"${BASH_SOURCE[0]%/*}/packages.txt"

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
if [ "$(id -u)" = 0 ]; then
  echo "Installing ${missing[*]} ..."
elif command -v sudo >/dev/null; then
  echo "Installing ${missing[*]} with sudo, which may ask for your password ..."
  # sudo clears the environment, so the setting goes on its command line.
  as_root=(sudo DEBIAN_FRONTEND=noninteractive)
else
  echo "These packages are missing: ${missing[*]}." >&2
  echo "Install them as root, or install sudo, and run this again." >&2
  exit 1
fi

apt() {
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get "$@" </dev/null
}

# A fresh machine's package lists are often empty: without this, every package would
# first be reported as unknown.
if ! apt update -qq >/dev/null; then
  echo "Refreshing the package lists failed; trying with the lists there are." >&2
fi
apt install -y "${missing[@]}"
