#!/usr/bin/env bash
# Builds Setup.exe twice from the same sources and payload archive, each time from a copy of the
# source tree at a folder of its own (different paths, different lengths) with the Windows
# preset, and checks that the two programs are the same bytes.
#
# Usage: scripts/check-reproducible.sh [ARCHIVE [SCRATCH]]
#   ARCHIVE  the payload archive both builds embed (default build/sample/payload.bin)
#   SCRATCH  the folder for the two copies, emptied first (default build/reproducible)
# Exit codes: 0 the same bytes, 1 they differ or a build failed, 2 a usage error.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
archive=${1:-$root/build/sample/payload.bin}
scratch=${2:-$root/build/reproducible}
jobs=${SETUP_JOBS:-2}
if [ ! -f "$archive" ]; then
  echo "check-reproducible: no payload archive $archive" >&2
  exit 2
fi
archive=$(cd "$(dirname "$archive")" && pwd)/$(basename "$archive")
started=$(date +%s)

rm -rf "$scratch"
mkdir -p "$scratch"
scratch=$(cd "$scratch" && pwd)
copies=("$scratch/a" "$scratch/second-copy/of-the-sources")
for copy in "${copies[@]}"; do
  mkdir -p "$copy"
  # The tree as it stands, without build folders or the repository's history.
  tar -C "$root" --exclude=./build --exclude=./.git -cf - . | tar -C "$copy" -xf -
  echo "building Setup.exe in $copy/build/windows"
  (cd "$copy" &&
    cmake --preset windows -DSETUP_PAYLOAD_ARCHIVE="$archive" >"$copy/configure.log" 2>&1 &&
    cmake --build build/windows --target Setup -j "$jobs" >"$copy/build.log" 2>&1) || {
    echo "check-reproducible: the build in $copy failed; see $copy/configure.log and" \
      "$copy/build.log" >&2
    exit 1
  }
done

first=${copies[0]}/build/windows/Setup.exe
second=${copies[1]}/build/windows/Setup.exe
elapsed=$(($(date +%s) - started))
if cmp -s "$first" "$second"; then
  echo "the same bytes: $(sha256sum "$first" | cut -d' ' -f1) ($(stat -c %s "$first") bytes," \
    "two builds in ${elapsed} s)"
  rm -rf "$scratch"
  exit 0
fi
echo "check-reproducible: the two builds differ ($elapsed s):" >&2
cmp -l "$first" "$second" | head -n 8 >&2 || true
echo "(byte offset, octal values; the copies are kept in $scratch)" >&2
exit 1
