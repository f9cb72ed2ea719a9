#!/usr/bin/env bash
# Runs the game headless, writes a screenshot and checks it is a real picture of the start scene;
# also checks that bad arguments are refused with exit code 2.
set -euo pipefail
knotrush=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

"$knotrush" --headless --data-dir "$out/data" --frames 5 --seed 1 --screenshot "$out/start.png"
[ -s "$out/start.png" ] || { echo "no screenshot written"; exit 1; }
[ "$(head -c 8 "$out/start.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || { echo "not a PNG"; exit 1; }
size=$(stat -c %s "$out/start.png")
# A flat one-colour 540x960 picture compresses to a few hundred bytes; the title and badge add more.
[ "$size" -gt 3000 ] || { echo "screenshot looks empty ($size bytes)"; exit 1; }

# Same seed and frames, same picture.
"$knotrush" --headless --data-dir "$out/data" --frames 5 --seed 1 --screenshot "$out/again.png"
cmp -s "$out/start.png" "$out/again.png" || { echo "headless runs differ"; exit 1; }

# The picture is as big as the window asked for; the game is scaled into it.
"$knotrush" --headless --data-dir "$out/data" --frames 5 --seed 1 --window-size 720x1280 --screenshot "$out/big.png"
dims=$(od -An -tu1 -j16 -N8 "$out/big.png" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}')
[ "$dims" = "720x1280" ] || { echo "a 720x1280 window gave a $dims screenshot"; exit 1; }

for bad in "--window-size" "--window-size 720" "--window-size 50x50" "--window-size 720x99999" "--window-size x" \
  "--frames" "--frames 0" "--frames x" "--seed -1" "--assets-dir" "--bogus" "--clock" \
  "--clock soon" "--clock 2026-01-01" "--clock 2026-01-01T00:00:00" "--clock 2026-02-30T00:00:00Z" \
  "--clock 01/01/2026" "--clock 1677-12-31T23:59:59Z" "--clock 2262-06-01T00:00:00Z" "--clock 9999-01-01T00:00:00Z"; do
  set +e
  # shellcheck disable=SC2086
  "$knotrush" --headless $bad >/dev/null 2>"$out/err"
  rc=$?
  set -e
  [ "$rc" -eq 2 ] || { echo "'$bad' gave exit code $rc, expected 2"; exit 1; }
  grep -q "usage: knotrush" "$out/err" || { echo "'$bad' printed no usage"; exit 1; }
done
echo "screenshot ok ($size bytes)"
