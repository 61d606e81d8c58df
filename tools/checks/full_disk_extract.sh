#!/usr/bin/env bash
# Installs onto a full file system: "payload extract" of 40 files of 3,000 bytes must stop at
# the first file that does not fit with "Could not write to file <…>" and exit 1, leaving
# every file before it whole and read-only and the failing one writable. Small files stay in
# the runtime's buffer until the close, so this is where a close that is not looked at would
# pass a truncated file as written. The same archive installs whole when the tmpfs has room.
#
# The tool checks the room on every volume it writes to before it writes, and refuses an
# install that cannot fit: extracting onto the small tmpfs (68 KiB) as the target is refused up
# front with the folder-creation text, writing nothing. To fail in the middle all the same, the
# disk fills up while the install runs: the tmpfs (mounted at the target's "instr.lib" folder)
# also holds an older copy of the first file, 256 KiB, that this script keeps open. The check
# counts the room its replacement gives back, but deleting a file that another program has
# open frees nothing until that program closes it, so only the 68 KiB are there for the
# writes. Packing onto the full tmpfs fails too and leaves no archive.
#
# The tmpfs is mounted in a user and mount namespace of the test's own
# (scripts/own-namespace.sh), so it needs no root rights, no other process ever sees it and it
# goes when the test ends; a machine that allows neither fails the test.
#
# Usage: full_disk_extract.sh PAYLOAD            the native tool
#        full_disk_extract.sh --wine PAYLOAD_EXE  payload.exe under Wine, the folder holding
#                                                 the target as drive Q: of a copy of
#                                                 $WINEPREFIX
set -euo pipefail

if [ -z "${SETUP_OWN_NAMESPACE:-}" ]; then
  exec "$(dirname "$0")/../../scripts/own-namespace.sh" bash "$0" "$@"
fi
wine_mode=0
if [ "${1:-}" = --wine ]; then
  wine_mode=1
  shift
fi
exe=$1

fail() { echo "FAILED: $*"; exit 1; }
work=$(mktemp -d)
drive=$work/drive
disk=$drive/LabVIEW/instr.lib # the small tmpfs, below the target folder
cleanup() {
  [ "$wine_mode" -eq 0 ] || WINEPREFIX=$work/prefix wineserver -k 2>/dev/null || true
  umount "$disk" 2>/dev/null || true
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

if [ "$wine_mode" -eq 1 ]; then
  [ -n "${WINEPREFIX:-}" ] && [ -f "$WINEPREFIX/system.reg" ] ||
    fail "WINEPREFIX does not name a Wine prefix to copy"
  # A prefix of the test's own, started inside this namespace, with the folder that holds
  # the target (and the tmpfs below it) as drive Q:.
  cp -a "$WINEPREFIX" "$work/prefix"
  export WINEPREFIX=$work/prefix WINEDEBUG=-all
  ln -sfn "$drive" "$WINEPREFIX/dosdevices/q:"
  run() { wine "$exe" "$@" 2>&1 | tr -d '\r'; return "${PIPESTATUS[0]}"; }
  win() { echo "Z:${1//\//\\}"; } # the host's "/" is Wine's drive Z:
  target='Q:\LabVIEW' # as given and as the message names it
  given=$target
  given_small='Q:\LabVIEW\instr.lib'
  archive='Q:\LabVIEW\instr.lib\forty.bin'
else
  run() { "$exe" "$@" 2>&1; }
  win() { echo "$1"; }
  given=$drive/LabVIEW
  given_small=$disk
  archive=$disk/forty.bin
  target="Z:${drive//\//\\}\\LabVIEW"
fi

tree=$work/tree
actions=$tree/instr.lib/LH7400/Actions
mkdir -p "$actions" "$disk"
for i in $(seq -w 40); do head -c 3000 /dev/urandom >"$actions/LH7400 Step $i.vi"; done
run pack "$(win "$tree")" "$(win "$work/forty.bin")" >/dev/null

# Room enough: the whole tree, read-only.
mount -t tmpfs -o size=1m tmpfs "$disk"
run extract "$(win "$work/forty.bin")" "$given" ||
  fail "extraction onto a file system with room failed"
diff -r "$tree" "$drive/LabVIEW"
[ -z "$(find "$drive/LabVIEW" -type f -perm -u=w)" ] || fail "files left writable"
umount "$disk"

# 68 KiB as the target itself: the check refuses before anything is written.
mount -t tmpfs -o size=68k tmpfs "$disk"
status=0
output=$(run extract "$(win "$work/forty.bin")" "$given_small") || status=$?
echo "$output"
[ "$status" -eq 1 ] || fail "exit code $status without room for the files, not 1"
[[ "$output" == "An error occurred while attempting to create the installation directory."* ]] ||
  fail "not the folder-creation text without room for the files"
[ -z "$(ls -A "$disk")" ] || fail "the refused install wrote $(ls "$disk")"
echo "onto the small tmpfs itself: refused up front, nothing written"
umount "$disk"

# 68 KiB below the target, nothing else there: the check measures that volume by itself and
# refuses up front, although the target's own drive has room.
mount -t tmpfs -o size=68k tmpfs "$disk"
status=0
output=$(run extract "$(win "$work/forty.bin")" "$given") || status=$?
[ "$status" -eq 1 ] || fail "exit code $status without room below the target, not 1"
[[ "$output" == "An error occurred while attempting to create the installation directory."* ]] ||
  fail "not the folder-creation text without room below the target: $output"
[ -z "$(ls -A "$disk")" ] || fail "the refused install wrote $(ls "$disk")"
echo "onto the small tmpfs below the target: refused up front, nothing written"
umount "$disk"

# 68 KiB below the target, and an older first file that is held open: room for some of the
# 40 files only.
mount -t tmpfs -o size=$((68 + 256))k tmpfs "$disk"
older="$disk/LH7400/Actions/LH7400 Step 01.vi"
mkdir -p "$(dirname "$older")"
head -c $((256 * 1024)) /dev/zero >"$older"
chmod a-w "$older"
exec 3<"$older"
status=0
output=$(run extract "$(win "$work/forty.bin")" "$given") || status=$?
exec 3<&-
echo "$output"
[ "$status" -eq 1 ] || fail "exit code $status on a full file system, not 1"
prefix="Could not write to file <$target\\instr.lib\\LH7400\\\\Actions\\LH7400 Step "
[[ "$output" == "$prefix"??".vi>" ]] || fail "not the write message for a step file"
failed=${output:${#prefix}:2}
[ "$failed" -gt 1 ] || fail "not even the first file fitted; the test shows nothing"

for i in $(seq -w 40); do
  name="instr.lib/LH7400/Actions/LH7400 Step $i.vi"
  if [ "$i" -lt "$failed" ]; then
    cmp "$tree/$name" "$drive/LabVIEW/$name" || fail "step $i before the failure is not whole"
    [ -z "$(find "$drive/LabVIEW/$name" -perm -u=w)" ] || fail "step $i before the failure is writable"
  elif [ "$i" -eq "$failed" ]; then
    [ -n "$(find "$drive/LabVIEW/$name" -perm -u=w)" ] || fail "the failing file is read-only"
  else
    [ ! -e "$drive/LabVIEW/$name" ] || fail "step $i after the failure was written"
  fi
done
echo "stopped at step $failed of 40 with the write message; the $((10#$failed - 1)) before it whole and read-only"

# Packing onto the full disk fails as well and leaves no archive, whole or partial.
umount "$disk"
mount -t tmpfs -o size=68k tmpfs "$disk"
status=0
output=$(run pack "$(win "$tree")" "$archive") || status=$?
echo "$output"
[ "$status" -eq 1 ] || fail "pack onto a full file system: exit code $status, not 1"
[[ "$output" == *"cannot write the archive"* ]] || fail "pack did not say it could not write"
[ -z "$(ls -A "$disk")" ] || fail "pack left $(ls "$disk") behind"
echo "pack onto the full disk: refused, nothing left behind"
