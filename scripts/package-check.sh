#!/usr/bin/env bash
# Builds the Debian package as a user would get it, and checks it as installed: lintian
# --pedantic finds no warning and no hardening tag, it depends only on run-time libraries,
# and from a scratch root each program answers --version and --help with no terminal,
# each has a manual page that renders without a warning, and every example of every
# manual page runs as written, with the scratch root standing for /, on a terminal in
# tmux where its program needs one. Usage: scripts/package-check.sh [BUILD_DIR]
# (default: build-package)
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

# Its findings are shown, notes too; an error, a warning, a pedantic finding or any
# hardening tag fails. (It warns about running as root, as CI does.)
findings=$(lintian --pedantic --display-info "$deb" 2>&1) || fail "lintian could not check the package: $findings"
findings=$(grep -v -e 'running with root privileges' -e '^$' <<<"$findings" || true)
[ -z "$findings" ] || sed 's/^/    /' <<<"$findings"
! grep -q -E '^[EWP]: |hardening' <<<"$findings" || fail "lintian --pedantic reports the findings above"
printf '  %-26s %s\n' "lintian --pedantic" "no error, warning or hardening tag"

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

# The manual pages' examples. Each row: the page and the number of the example on it;
# what to type, as steps "TEXT>KEY" (wait until the screen shows TEXT, then press KEY, a
# tmux key name, after the last ">"; with no TEXT, after a short pause) or "-" for nothing; and the shell test that
# the example did its work, which sees $status (the example's exit status), $work (the
# directory it made), $screen (its terminal at the end, with what scrolled off), $data (the installed sample data)
# and the installed programs first on PATH.
examples=$(
  cat <<'END'
arclist|1|Range Tables found>1;>Enter;Table = RIFLE308>p;>Escape;Read Another Table>n|[ "$status" = 0 ] && grep -q 'Table = RIFLE308' "$work/LPT1.TXT"
lptpick|1|printers by 42 makers>Enter;ALBATROSS IMAGING>Enter;Assign ALB10.PRD>1;Make another assignment>n;>Space|[ "$status" = 0 ] && ! cmp -s "$work/ZORTA.EXE" "$data/ZORTA.EXE"
manjoin|1|Using the MANJOIN Utility>w;Target Drive>a;>Enter;Insufficient space>Space;>Enter;Directory:>Enter;Create Directory>y;Completed>Space|[ "$status" = 0 ] && [ -s "$work/c/ZORTA330/ZORTASW.DOC" ] && [ ! -e "$work/floppy/ZORTASW.DOC" ]
zorta-install|1|I N S T A L L A T I O N>Enter;Configure ZORTA now>N;press <enter> to continue>Enter;Selecting Destination>Enter;Copy documentation>Y;completed>Enter|[ "$status" = 0 ] && [ "$(ls "$work/C/ZORTA330" | wc -l)" = 14 ] && [[ $screen == *"cd $work/C/ZORTA330"* ]]
zorta-install|2|-|[ "$status" = 0 ] && [[ $screen == *"ZORTA v3.30 install script"* ]]
zorta-asm|1|-|[ "$status" = 0 ] && zorta-disasm "$work/HELLOINST" | grep -q 'HELLO 1.0 install script'
zorta-disasm|1|.identification>q|[ "$status" = 0 ]
zorta-pack|1|-|[ "$status" = 0 ] && cmp -s "$work/unpacked/RIFLE308.R01" "$data/arclist/RIFLE308.R01"
zorta-run|1|-|[ "$status" = 1 ] && [[ $screen == *"waiting for a key"* ]]
END
)

# examples_of PAGE: the literal blocks of an installed manual page, as a reader types
# them, each followed by a line "@@". The package's root stands for /.
examples_of() {
  zcat "$1" | awk '/^\.Bd -literal/ { inside = 1; next } /^\.Ed/ { if (inside) print "@@"; inside = 0; next } inside' |
    sed -e 's/\\(ss/ß/g' -e 's/\\e/\\/g' -e 's/^\\&//' -e 's/\\-/-/g' -e "s|/usr/|$root/usr/|g"
}

# screen_shows TEXT: whether the example's terminal shows TEXT, within 30 seconds.
screen_shows() {
  local tries
  for ((tries = 0; tries < 300; tries++)); do
    [[ $(tmux -L "$tmux_server" capture-pane -p -t example) == *"$1"* ]] && return 0
    sleep 0.1
  done
  return 1
}

# run_example PAGE NUMBER TEXT KEYS CHECK: runs TEXT on an 80x25 terminal, typing KEYS.
run_example() {
  local page=$1 number=$2 text=$3 keys=$4 check=$5 directory=$scratch/examples/$1-$2 step tries
  mkdir -p "$directory"
  printf '%s\n' "$text" >"$directory/example.sh"
  cat >"$directory/run.sh" <<END
trap 'printf "%s\\n%s\\n" "\$?" "\${work-}" >"$directory/result"' EXIT
export PATH='$root/usr/bin':"\$PATH" TMPDIR='$scratch/tmp'
set -e
. '$directory/example.sh'
END
  tmux -L "$tmux_server" new-session -d -s example -x 80 -y 25 "bash '$directory/run.sh'; exec sleep 600"
  if [ "$keys" != - ]; then
    IFS=';' read -ra steps <<<"$keys"
    for step in "${steps[@]}"; do
      # The key is after the last ">": a text may hold one ("<enter>").
      if [ -n "${step%>*}" ]; then
        screen_shows "${step%>*}" || fail "$page example $number never showed \"${step%>*}\""
      fi
      sleep 0.3
      tmux -L "$tmux_server" send-keys -t example "${step##*>}"
    done
  fi
  for ((tries = 0; tries < 600; tries++)); do
    [ -f "$directory/result" ] && break
    sleep 0.1
  done
  [ -f "$directory/result" ] || fail "$page example $number did not end:
$(tmux -L "$tmux_server" capture-pane -p -t example)"
  { read -r status; read -r work; } <"$directory/result"
  local screen
  screen=$(tmux -L "$tmux_server" capture-pane -p -J -S - -t example)
  tmux -L "$tmux_server" kill-session -t example
  (export PATH=$root/usr/bin:$PATH; status=$status work=$work screen=$screen data=$data; eval "$check") ||
    fail "$page example $number (status $status) did not do its work:
$text
$screen"
}

data=$root/usr/share/zorta-tools
tmux_server=zorta-package-check-$$
mkdir "$scratch/tmp"
# The server ends by itself with its last session; this ends it after a failure too.
trap 'tmux -L "$tmux_server" kill-server 2>/dev/null || true; rm -rf "$scratch"' EXIT
ran=0
for page in "$root"/usr/share/man/man1/*.1.gz; do
  name=${page##*/}
  name=${name%.1.gz}
  number=0
  text=""
  while IFS= read -r line; do
    if [ "$line" != @@ ]; then
      text+=$line$'\n'
      continue
    fi
    number=$((number + 1))
    row=$(grep "^$name|$number|" <<<"$examples") || fail "example $number of the manual page of $name has no row in the table"
    IFS='|' read -r _ _ keys check <<<"$row"
    run_example "$name" "$number" "$text" "$keys" "$check"
    ran=$((ran + 1))
    text=""
  done < <(examples_of "$page")
  rows=$(grep -c "^$name|" <<<"$examples" || true)
  [ "$rows" = "$number" ] || fail "the table has $rows examples of $name, its manual page $number"
done
[ "$ran" = "$(wc -l <<<"$examples")" ] || fail "the table names examples of pages that are not installed"
printf '  %-26s %s\n' "manual page examples" "all $ran run as written and did their work"
