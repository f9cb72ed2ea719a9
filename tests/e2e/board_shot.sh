#!/usr/bin/env bash
# Draws authored levels with board-shot and checks each is a real picture, the same on every run;
# a level number picks the level as `knotrush --level` does; a level name that could leave the
# levels folder is refused.
set -euo pipefail
shot=$(dirname "$1")/board-shot
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

for level in Level_1 Level_12 Loop_3; do
  "$shot" "$level" "$out/$level.png" >/dev/null 2>"$out/log"
  [ "$(head -c 8 "$out/$level.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || { echo "$level: not a PNG"; exit 1; }
  size=$(stat -c %s "$out/$level.png")
  # A flat one-colour 540x960 picture compresses to a few hundred bytes; the pieces add more.
  [ "$size" -gt 4000 ] || { echo "$level: the board looks empty ($size bytes)"; exit 1; }
done
"$shot" Level_12 "$out/again.png" >/dev/null 2>&1
cmp -s "$out/Level_12.png" "$out/again.png" || { echo "board-shot runs differ"; exit 1; }

# Levels 5 and 85 of the database's order: the fifth main level and, past the eighty-two, the third loop.
"$shot" 5 "$out/5.png" >/dev/null 2>&1
"$shot" Level_5 "$out/Level_5.png" >/dev/null 2>&1
cmp -s "$out/5.png" "$out/Level_5.png" || { echo "level 5 is not Level_5"; exit 1; }
"$shot" 85 "$out/85.png" >/dev/null 2>&1
cmp -s "$out/85.png" "$out/Loop_3.png" || { echo "level 85 is not Loop_3"; exit 1; }
if "$shot" 0 "$out/0.png" >/dev/null 2>"$out/log"; then echo "level 0 was drawn"; exit 1; fi
grep -q "no level 0" "$out/log" || { echo "level 0 was not named as missing"; exit 1; }

if "$shot" ../levels/Level_1 "$out/bad.png" >/dev/null 2>"$out/log"; then echo "a path-like name was accepted"; exit 1; fi
grep -q "refused" "$out/log" || { echo "the refusal was not logged"; exit 1; }
echo ok
