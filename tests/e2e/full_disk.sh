#!/usr/bin/env bash
# On a full disk the bot's won levels are not lost: each scene plays on from the level won in
# the last one, and stderr says once that the save is failing. Needs root for a small file
# system of its own; skipped otherwise. Arguments: <knotrush path> <source dir>.
set -euo pipefail
knotrush=$1
out=$(mktemp -d)
mnt=$out/mnt
mkdir "$mnt"
if [ "$(id -u)" != 0 ] || ! mount -t tmpfs -o size=1m tmpfs "$mnt" 2>/dev/null; then
  echo "skipped: needs root to mount a small file system"
  rm -rf "$out"
  exit 0
fi
trap 'umount "$mnt" 2>/dev/null || true; rm -rf "$out"' EXIT

"$knotrush" --headless --frames 5 --data-dir "$mnt/data" 2>/dev/null
dd if=/dev/zero of="$mnt/filler" bs=4k 2>/dev/null || true # until the disk is full
"$knotrush" --headless --autoplay --autoplay-levels 2 --data-dir "$mnt/data" >"$out/out" 2>"$out/err" ||
  { echo "exit code $?"; cat "$out/out" "$out/err"; exit 1; }
grep -qE "^level 1: won" "$out/out" && grep -qE "^level 2: won" "$out/out" ||
  { echo "the second scene did not play the next level:"; cat "$out/out"; exit 1; }
[ "$(grep -c "the save is failing" "$out/err")" -eq 1 ] ||
  { echo "not one line on the failing save:"; cat "$out/err"; exit 1; }
echo "full disk ok"
