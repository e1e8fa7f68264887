#!/usr/bin/env bash
# Checks that every C++ source of the tree is laid out as .clang-format says, and names each
# file that is not, with the command that lays it out. The layout differs from one
# clang-format release to the next, so only the release the tree is formatted with will do.
# The files are those git tracks (build trees and stray files are not read); a tree without
# git, as unpacked from a tarball, is searched instead, less its build trees.
# Exit status: 0 when every file is laid out, 1 when some are not, 2 when it cannot check.
# Usage: scripts/check-format.sh
set -euo pipefail
cd "$(dirname "$0")/.."
release=14

cannot() {
  echo "check-format: $*" >&2
  exit 2
}

# The versioned command first: it cannot be another release.
format=
for command in clang-format-$release clang-format; do
  if command -v "$command" >/dev/null; then
    format=$command
    break
  fi
done
[ -n "$format" ] || cannot "clang-format is not installed (scripts/install-packages.sh installs it)"
[[ $("$format" --version) =~ version\ ([0-9]+)\. ]] && [ "${BASH_REMATCH[1]}" = "$release" ] ||
  cannot "needs clang-format $release; $format is: $("$format" --version)"
# A style file that does not parse would otherwise make every file look unformatted.
"$format" --style=file --dump-config >/dev/null || cannot "clang-format does not accept .clang-format"

if [ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$(pwd -P)" ]; then
  mapfile -t files < <(git ls-files -- '*.h' '*.cpp')
else
  mapfile -t files < <(find . -path './build' -prune -o -path './build-*' -prune -o -type f \
    \( -name '*.h' -o -name '*.cpp' \) -print | sed 's#^\./##' | sort)
fi
[ ${#files[@]} -gt 0 ] || cannot "found no C++ sources in $(pwd)"

# One clang-format a file, as many at once as there are processors; the names of the files
# it would change come out, sorted.
mapfile -t unformatted < <(printf '%s\0' "${files[@]}" |
  xargs -0 -P "$(nproc)" -n 1 sh -c '[ ! -f "$2" ] || "$1" --dry-run --Werror "$2" >/dev/null 2>&1 || echo "$2"' \
    check-format "$format" | sort)
if [ ${#unformatted[@]} -gt 0 ]; then
  printf 'not laid out as .clang-format says: %s\n' "${unformatted[@]}" >&2
  echo "${#unformatted[@]} of ${#files[@]} files; to lay them out: $format -i FILE..." >&2
  echo "(or, for only the lines you changed: git clang-format)" >&2
  exit 1
fi
echo "check-format: all ${#files[@]} files laid out as .clang-format says"
