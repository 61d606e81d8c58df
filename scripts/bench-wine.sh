#!/usr/bin/env bash
# Benchmarks the installer's engine under Wine against a peer setup program and against the
# limit, all installing the sample driver library (664 files, 38 MB) into a fresh folder:
#   - payload.exe extract of the sample archive (the installer's own check and walk);
#   - NSIS 3 (Debian's nsis package, installed here by name when missing) silent installers
#     of the same tree, made with makensis from a script this writes: zlib per file, and solid
#     LZMA; and the zlib one once more making what Setup.exe makes besides the files (the
#     program group "Larkhaven" with its two shortcuts and the desktop shortcut, for all
#     users), to compare the whole programs like for like;
#   - Setup.exe -silent -folder, the installer itself without its pages (it also makes the
#     program group and the desktop shortcut);
#   - payload_limit.exe, which inflates each entry with uncompress and writes it with
#     CreateFileA / WriteFile / CloseHandle, making each folder once.
# A 64-bit Wine prefix of its own (build/bench-wine/prefix); Wine's server kept running
# (wineserver -p) and one window kept open in the prefix, so that the figures are the programs
# and not the start of the server or of Wine's desktop; the page cache written back (sync)
# before each program; rounds that run every program once, in turn; medians and ratios.
# Whole processes are timed from outside. Not a test.
#
# Usage: scripts/bench-wine.sh [ROUNDS]   (default 5)
#        PAYLOAD_EXE=/path/to/payload.exe scripts/bench-wine.sh   measures another build of
#                                                                 the engine
#        BASE_PAYLOAD_EXE=/path/to/payload.exe scripts/bench-wine.sh   also measures that
#                                                 build, in the same rounds, as "engine-base"
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
source scripts/deps.sh
rounds=${1:-5}
work=$root/build/bench-wine
sample=$root/build/sample

if ! command -v makensis >/dev/null; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends nsis
fi
makensis -VERSION >/dev/null || { echo "makensis (Debian package nsis) is missing" >&2; exit 1; }

[ -f build/windows/CMakeCache.txt ] || cmake --preset windows >/dev/null
[ -f "$sample/payload.bin" ] || setup_build_presets native >/dev/null
cmake --build build/windows -j 2 --target payload payload_limit Setup >/dev/null
payload=${PAYLOAD_EXE:-$root/build/windows/tools/payload.exe}
limit=$root/build/windows/tools/payload_limit.exe
setup=$root/build/windows/Setup.exe

mkdir -p "$work"
win() { echo "Z:${1//\//\\}"; } # the host's "/" is Wine's drive Z:

# The same tree in three NSIS installers.
for kind in zlib lzma shortcuts; do
  compressor=zlib
  [ "$kind" = lzma ] && compressor="/SOLID lzma"
  shortcuts=""
  [ "$kind" = shortcuts ] && shortcuts='
  SetShellVarContext all
  CreateDirectory "$SMPROGRAMS\Larkhaven"
  SetOutPath "$INSTDIR\instr.lib\LH7400\Documentation"
  CreateShortcut "$SMPROGRAMS\Larkhaven\KTR7400 LabView Driver Manual.lnk" "$OUTDIR\KTR 7400 LabView Driver Manual.pdf"
  CreateShortcut "$DESKTOP\KTR7400 LabView Driver Manual.lnk" "$OUTDIR\KTR 7400 LabView Driver Manual.pdf"
  SetOutPath "$INSTDIR\examples"
  CreateShortcut "$SMPROGRAMS\Larkhaven\LabView Application Examples.lnk" "$OUTDIR\LH7400"'
  cat >"$work/sample-$kind.nsi" <<NSI
Name "KTR7400 sample ($kind)"
OutFile "$work/nsis-$kind.exe"
SetCompressor $compressor
RequestExecutionLevel user
SilentInstall silent
InstallDir "\$TEMP\\bench"
Section
  SetOutPath "\$INSTDIR\\instr.lib"
  File /r "$sample/tree/instr.lib/*"
  SetOutPath "\$INSTDIR\\examples"
  File /r "$sample/tree/examples/*"$shortcuts
SectionEnd
NSI
  if [ ! -f "$work/nsis-$kind.exe" ] || [ "$work/sample-$kind.nsi" -nt "$work/nsis-$kind.exe" ] ||
    [ "$sample/payload.bin" -nt "$work/nsis-$kind.exe" ]; then
    makensis -V1 "$work/sample-$kind.nsi" >/dev/null
  fi
done

setup_virtual_display
setup_wine_prefix_at "$work/prefix" win64 >/dev/null
export WINEDLLOVERRIDES="winemenubuilder.exe=d"
wineserver -p
# One window open for the whole run: Wine's desktop stays, so no program waits for it.
wine notepad >/dev/null 2>&1 &
keeper=$!
cleanup() {
  kill "$keeper" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
  setup_stop_display
}
trap cleanup EXIT
wine cmd /c echo >/dev/null 2>&1 # the prefix is up

out=$work/out
fresh() { chmod -R u+w "$1" 2>/dev/null || true; rm -rf "$1"; mkdir -p "$(dirname "$1")"; }
now_ms() { echo "${EPOCHREALTIME/./}" | awk '{ printf "%.3f", $1 / 1000 }'; }
# Runs a program of the benchmark into a fresh folder and appends its wall time (ms).
timed() {
  local name=$1 target=$out/$1
  shift
  fresh "$target"
  [ "$name" = limit ] && mkdir -p "$target"
  sync
  local start end
  start=$(now_ms)
  case $name in
  engine) wine "$payload" extract "$(win "$sample/payload.bin")" "$(win "$target")" >/dev/null ;;
  engine-base)
    wine "$BASE_PAYLOAD_EXE" extract "$(win "$sample/payload.bin")" "$(win "$target")" >/dev/null
    ;;
  setup) wine "$setup" -silent -folder "$(win "$target")" ;;
  nsis-zlib | nsis-lzma | nsis-shortcuts) wine "$work/$name.exe" /S "/D=$(win "$target")" ;;
  limit) wine "$limit" "$(win "$sample/payload.bin")" "$(win "$target")" ;;
  esac
  end=$(now_ms)
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f\n", b - a }' >>"$work/$name.times"
}

programs=(engine setup nsis-zlib nsis-shortcuts nsis-lzma limit)
[ -z "${BASE_PAYLOAD_EXE:-}" ] || programs+=(engine-base)
for name in "${programs[@]}"; do rm -f "$work/$name.times"; done
for round in $(seq "$rounds"); do
  for name in "${programs[@]}"; do timed "$name"; done
  echo "round $round of $rounds done" >&2
done
for name in "${programs[@]}"; do
  diff -r "$sample/tree" "$out/$name" >/dev/null || { echo "$name did not install the tree" >&2; exit 1; }
done

median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
spread() { sort -n "$1" | awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "%.0f to %.0f", lo, hi }'; }

echo
echo "Sample library under Wine $(wine --version | sed 's/^wine-//') (64-bit prefix), $rounds rounds; engine: $payload"
echo
echo "| program | median ms | spread ms |"
echo "|---|---:|---|"
for name in "${programs[@]}"; do
  case $name in
  engine) label="payload.exe extract" ;;
  engine-base) label="payload.exe extract, $BASE_PAYLOAD_EXE" ;;
  setup) label="Setup.exe -silent -folder (with the group and shortcuts)" ;;
  nsis-zlib) label="NSIS $(makensis -VERSION), zlib, silent install" ;;
  nsis-shortcuts) label="NSIS $(makensis -VERSION), zlib, silent install with the group and shortcuts" ;;
  nsis-lzma) label="NSIS $(makensis -VERSION), solid LZMA, silent install" ;;
  limit) label="limit: uncompress + CreateFile/WriteFile/CloseHandle" ;;
  esac
  printf '| %s | %.0f | %s |\n' "$label" "$(median "$work/$name.times")" "$(spread "$work/$name.times")"
done
echo
awk -v e="$(median "$work/engine.times")" -v z="$(median "$work/nsis-zlib.times")" \
  -v l="$(median "$work/nsis-lzma.times")" -v m="$(median "$work/limit.times")" \
  -v s="$(median "$work/setup.times")" -v w="$(median "$work/nsis-shortcuts.times")" 'BEGIN {
  printf "engine / NSIS zlib = %.2f (goal at most 0.8)\n", e / z
  printf "engine / limit = %.2f (goal at most 1.25)\n", e / m
  printf "Setup.exe -silent / NSIS zlib with the group and shortcuts = %.2f (goal at most 0.9)\n", s / w
  printf "engine / NSIS solid LZMA = %.2f\n", e / l }'
if [ -n "${BASE_PAYLOAD_EXE:-}" ]; then
  awk -v e="$(median "$work/engine.times")" -v b="$(median "$work/engine-base.times")" \
    -v z="$(median "$work/nsis-zlib.times")" -v m="$(median "$work/limit.times")" 'BEGIN {
    printf "engine-base / NSIS zlib = %.2f; engine-base / limit = %.2f; engine / engine-base = %.2f\n", b / z, b / m, e / b }'
fi
