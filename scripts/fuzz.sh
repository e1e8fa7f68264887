#!/usr/bin/env bash
# Builds the fuzzers with clang and libFuzzer in build-fuzz/ and runs each for a bounded
# time from a seed of real input. A fuzzer that finds a crash, a hang or a leak fails the
# run and leaves the input that did it in build-fuzz/findings/.
# Usage: scripts/fuzz.sh [SECONDS_EACH]     (default: 20)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-20}
build=$top/build-fuzz

CC=clang CXX=clang++ BUILD_TARGET=fuzzers "$top/scripts/setup.sh" "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZORTA_FUZZ=ON -DZORTA_BENCH=OFF

findings=$build/findings
mkdir -p "$findings"

# fuzz NAME SEED_FILE...: runs build-fuzz's fuzzer NAME on a fresh corpus of the seeds.
fuzz() {
  local name=$1
  shift
  local corpus=$build/corpus/$name
  rm -rf "$corpus"
  mkdir -p "$corpus"
  cp "$@" "$corpus/"
  echo "Fuzzing $name for $seconds s ..."
  local program
  program=$(find "$build" -type f -name "$name" -perm -u+x | head -n 1)
  if ! "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$findings/$name-" "$corpus" >"$build/$name.log" 2>&1; then
    tail -n 40 "$build/$name.log" >&2
    echo "$name failed; its whole log is $build/$name.log, the input in $findings/." >&2
    exit 1
  fi
  grep -E '^stat::number_of_executed_units' "$build/$name.log" | sed "s/^/  $name /"
}

# INSTALL on its product image followed by keys that walk through the installation.
seed=$build/install-seed
"$build/tools/zorta-asm" "$top/install/product/zorta330.zis" -o "$seed.img" >/dev/null
{ cat "$seed.img"; printf '\rY\r\x1b\r\rN\r\r\r'; } >"$seed"
fuzz install_image_fuzzer "$seed"

# Extraction of a packed install file made by zorta-pack from a read-me and a range table.
packed_seed=$build/packed-seed
"$build/tools/zorta-pack" -o "$packed_seed" "$top/install/README.md" "$top/tools/sample_data/arclist/RIFLE308.R01"
fuzz packed_file_fuzzer "$packed_seed"

# INSTALL's product script on an install disk that is a disk image: a floppy made and filled
# by the standard FAT tools.
disk_seed=$build/disk-seed
rm -f "$disk_seed"
mkfs.fat -C -n ZORTA330_2 "$disk_seed" 360 >/dev/null
mcopy -i "$disk_seed" "$top/tools/sample_data/lptpick/PRINTERS.DAT" "$top/tools/sample_data/ZORTA.EXE" ::
fuzz disk_image_fuzzer "$disk_seed"
