#!/usr/bin/env bash
# reward-shot draws a reward popup and its coins on their way to the counter: two real pictures,
# not alike, and the counter ends on the old balance plus the popup's 250 coins; the player's data
# folder is left alone.
set -euo pipefail
knotrush=$1
shot=$(dirname "$knotrush")/reward-shot
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# It plays on a scratch save and data folder: the player's own folder (empty here) stays untouched.
mkdir "$out/home" "$out/xdg"
HOME=$out/home XDG_DATA_HOME=$out/xdg "$shot" "$out" >"$out/line" 2>"$out/err" ||
  { echo "exit code $?"; cat "$out/line" "$out/err"; exit 1; }
[ -z "$(find "$out/home" "$out/xdg" -mindepth 1)" ] ||
  { echo "reward-shot wrote into the player's data folder:"; find "$out/home" "$out/xdg"; exit 1; }
grep -Eq "; balance 350$" "$out/line" || { echo "$(cat "$out/line")"; exit 1; }
for f in popup flying; do
  [ "$(head -c 8 "$out/$f.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || { echo "$f.png is not a PNG"; exit 1; }
  [ "$(stat -c %s "$out/$f.png")" -gt 10000 ] || { echo "$f.png looks empty"; exit 1; }
done
! cmp -s "$out/popup.png" "$out/flying.png" || { echo "the two pictures are the same"; exit 1; }
echo "reward shot ok"
