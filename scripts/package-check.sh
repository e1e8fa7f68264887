#!/usr/bin/env bash
# Builds the Debian package as a user would get it, and checks it as installed: lintian
# finds no error, it depends only on run-time libraries, and from a scratch root each
# program answers --version and --help with no terminal, each has a manual page that
# renders without a warning, and the installed runner runs ARCLIST on the installed
# sample data. Usage: scripts/package-check.sh [BUILD_DIR]   (default: build-package)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build-package}

# Configured for /usr, so the programs' own search for each other names the package's place.
"$top/scripts/setup.sh" "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORTA_WERROR=ON -DZORTA_BENCH=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "  FAILED: $*" >&2
  exit 1
}

echo "Checking the package in $build ..."
rm -f "$build"/*.deb
(cd "$build" && cpack -G DEB >"$scratch/cpack.log" 2>&1) || { cat "$scratch/cpack.log" >&2; fail "cpack -G DEB"; }
debs=("$build"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single .deb"
deb=${debs[0]}
printf '  %-26s %s\n' "package" "${deb##*/}"

# Its findings are shown; errors fail. (It warns about running as root, as CI does.)
lintian_clean=true
findings=$(lintian --fail-on error "$deb" 2>&1) || lintian_clean=false
grep -v -e 'running with root privileges' -e '^$' <<<"$findings" | sed 's/^/    /' || true
$lintian_clean || fail "lintian reports errors"
printf '  %-26s %s\n' "lintian" "no errors"

# Each dependency must be a package that ships a shared library.
depends=$(dpkg-deb -f "$deb" Depends)
IFS=',' read -ra entries <<<"$depends"
for entry in "${entries[@]}"; do
  package=$(awk '{print $1}' <<<"$entry")
  # All of the list is read: grep -q would end the listing early, which pipefail counts.
  dpkg -L "$package" 2>/dev/null | grep '\.so\.' >/dev/null || fail "dependency $package ships no shared library"
done
printf '  %-26s %s\n' "dependencies" "$depends"

root=$scratch/root
dpkg -x "$deb" "$root"
count=0
for program in "$root"/usr/bin/*; do
  name=${program##*/}
  # No terminal, no environment: the answers must not need either.
  version=$(env -i "$program" --version </dev/null) || fail "$name --version"
  [[ $version == "$name (ZORTA companion tools) "* ]] || fail "$name --version says: $version"
  # The shell drops trailing newlines from $version; a blank line after it would not show.
  [ "$(env -i "$program" --version </dev/null | wc -l)" = 1 ] || fail "$name --version is not one line"
  help=$(env -i "$program" --help </dev/null) || fail "$name --help"
  [[ $help == Usage:\ "$name"* ]] || fail "$name --help does not begin with its usage"
  page=$root/usr/share/man/man1/$name.1.gz
  [ -f "$page" ] || fail "$name has no manual page"
  warnings=$({ man --warnings=w -l "$page" >/dev/null; } 2>&1; { zcat "$page" | groff -mandoc -ww -z; } 2>&1)
  [ -z "$warnings" ] || fail "the manual page of $name: $warnings"
  count=$((count + 1))
done
[ "$count" -gt 0 ] || fail "the package holds no programs"
for page in "$root"/usr/share/man/man1/*; do
  name=${page##*/}
  [ -x "$root/usr/bin/${name%.1.gz}" ] || fail "manual page $name for no program"
done
printf '  %-26s %s\n' "programs and pages" "$count answer --version and --help; their pages render cleanly"

# ARCLIST prints the first sample table and ends; the report shows it on LPT1.
data=$root/usr/share/zorta
mkdir "$scratch/C"
cp "$data"/arclist/*.R?? "$data/ZORTA.EXE" "$scratch/C"
report=$("$root/usr/bin/zorta-run" ARCLIST --drive "C=$scratch/C" --keys '1{Enter}p{Esc}n') ||
  fail "the installed zorta-run: $report"
[[ $report == *"exited with code 0"* && $report == *"Table = RIFLE308"* ]] ||
  fail "the installed zorta-run did not print the sample table: $report"
printf '  %-26s %s\n' "headless run" "zorta-run ARCLIST printed RIFLE308.R01 from the installed samples"
