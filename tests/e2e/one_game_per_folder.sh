#!/usr/bin/env bash
# One game per data folder: a second game started on a folder in use says so and exits non-zero,
# and a killed game lets go of its folder. Arguments: <knotrush path> <source dir>.
set -euo pipefail
knotrush=$1
out=$(mktemp -d)
first=
trap '[ -z "$first" ] || kill -9 "$first" 2>/dev/null || true; rm -rf "$out"' EXIT

"$knotrush" --headless --realtime --frames 1000000 --data-dir "$out/data" 2>"$out/first.err" &
first=$!
for _ in $(seq 300); do
  [ -e "$out/data/knotrush.lock" ] && break
  sleep 0.1
done
sleep 0.5
if "$knotrush" --headless --frames 1 --data-dir "$out/data" 2>"$out/second.err"; then
  echo "a second game ran on a folder in use"
  exit 1
fi
grep -q "the game is already running on the data folder $out/data" "$out/second.err" ||
  { echo "no line says why:"; cat "$out/second.err"; exit 1; }
# A forced level writes nothing to the folder and may run beside the game.
"$knotrush" --headless --level 1 --frames 1 --data-dir "$out/data"

kill -9 "$first"
wait "$first" 2>/dev/null || true
first=
"$knotrush" --headless --frames 1 --data-dir "$out/data" 2>"$out/third.err" ||
  { echo "the folder of a killed game stays locked:"; cat "$out/third.err"; exit 1; }
echo "one game per folder ok"
