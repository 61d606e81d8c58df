#!/usr/bin/env bash
# Runs the README's test command on a machine where nothing was installed before: a clean
# Debian 12 root file system (debootstrap, minbase) with a clean clone of this repository's
# committed HEAD, entered with chroot as root, with the mounts Wine and the virtual screen need.
# Not part of the tests; run it whenever the install step changes.
#
# Usage: scripts/fresh-check.sh [WORKDIR]   (default: /var/tmp/ktr7400-fresh; needs root)
# The root file system is made anew each time and removed afterwards (KEEP=1 keeps it).
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
work=${1:-/var/tmp/ktr7400-fresh}
root="$work/root"
mirror=${MIRROR:-http://deb.debian.org/debian}

if [ "$(id -u)" -ne 0 ]; then
  echo "fresh-check.sh needs root (debootstrap, chroot and mounts)." >&2
  exit 2
fi
if ! command -v debootstrap >/dev/null; then
  apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q \
    --no-install-recommends debootstrap
fi

mounted=()
cleanup() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount -l "${mounted[$i]}" 2>/dev/null || true
  done
  # Never remove anything while a mount is left below the root (the host's /dev is bound there).
  if [ "${KEEP:-0}" != 1 ] && ! grep -q " $root/" /proc/mounts; then
    rm -rf --one-file-system "$root"
  fi
}
trap cleanup EXIT

bind() { # bind SRC DEST-inside-root [mount options]
  mkdir -p "$root$2"
  mount "${@:3}" "$1" "$root$2"
  mounted+=("$root$2")
}

started=$(date +%s)
if grep -q " $root/" /proc/mounts; then
  echo "Something is still mounted below $root; unmount it first." >&2
  exit 1
fi
rm -rf --one-file-system "$root"
mkdir -p "$work"
echo "== debootstrap --variant=minbase bookworm $root"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$work/debootstrap.log" 2>&1 || {
  tail -20 "$work/debootstrap.log"
  exit 1
}
# The same suites as an installed Debian 12: its updates and security fixes.
cat >"$root/etc/apt/sources.list" <<EOF
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb http://deb.debian.org/debian-security bookworm-security main
EOF
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true

echo "== a clean clone of $(git -C "$repo" rev-parse --short HEAD)"
git clone -q --no-local "$repo" "$root/root/ktr7400"
git -C "$root/root/ktr7400" checkout -q "$(git -C "$repo" rev-parse HEAD)"

bind proc /proc -t proc
bind sysfs /sys -t sysfs
bind /dev /dev --rbind
bind tmpfs /dev/shm -t tmpfs
bind tmpfs /tmp -t tmpfs -o mode=1777
bind tmpfs /run -t tmpfs

echo "== scripts/test.sh inside the new root"
set +e
chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  LANG=C.UTF-8 bash -c 'cd /root/ktr7400 && bash scripts/test.sh' 2>&1 | tee "$work/test.log"
status=${PIPESTATUS[0]}
set -e
echo "== fresh-check: scripts/test.sh exited $status after $(($(date +%s) - started)) s (log: $work/test.log)"
exit "$status"
