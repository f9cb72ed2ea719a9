#!/usr/bin/env bash
# --clock pins the device clock for a run: the same headless command on two fresh data dirs
# writes the same save, its stored times taken from the given start (the game clock is UTC-5).
# screenshot.sh checks that text which is no such time is refused.
set -euo pipefail
knotrush=$1
src=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

for run in one two; do
  "$knotrush" --headless --autoplay --clock 2026-01-01T00:00:00Z --data-dir "$out/$run" >"$out/line" 2>"$out/err" \
    || { echo "run $run: exit code $?"; cat "$out/line" "$out/err"; exit 1; }
  python3 "$src/tests/e2e/read_save.py" "$out/$run" >"$out/$run.save" || { echo "run $run saved nothing"; exit 1; }
done
cmp -s "$out/one.save" "$out/two.save" || { echo "the saves differ"; diff <(tr , '\n' <"$out/one.save") <(tr , '\n' <"$out/two.save"); exit 1; }
grep -q '"installDateTime":"12/31/2025 19:00:00"' "$out/one.save" \
  || { echo "the install time does not follow --clock: $(grep -o '"installDateTime":"[^"]*"' "$out/one.save")"; exit 1; }
echo "clock ok"
