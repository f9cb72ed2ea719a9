#!/usr/bin/env bash
# A run with --level plays on a copy of the save: a won level leaves the preference store as it
# was, on a fresh data dir and on one with progress.
set -euo pipefail
knotrush=$1
src=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

"$knotrush" --headless --autoplay --level 5 --data-dir "$out/fresh" >"$out/line" 2>"$out/err" \
  || { echo "exit code $?"; cat "$out/line" "$out/err"; exit 1; }
grep -Eqx "level 5: won in [0-9]+ taps" "$out/line" || { echo "$(cat "$out/line")"; exit 1; }
if python3 "$src/tests/e2e/read_save.py" "$out/fresh" >"$out/save"; then
  echo "a won --level 5 run on a fresh data dir wrote a save"; exit 1
fi

# The normal game saves its progress; a forced level after it changes none of it.
"$knotrush" --headless --autoplay --data-dir "$out/played" >/dev/null 2>&1
python3 "$src/tests/e2e/read_save.py" "$out/played" >"$out/before" || { echo "the normal game saved nothing"; exit 1; }
grep -Eq '"level":2[,}]' "$out/before" || { echo "the won level 1 was not saved"; exit 1; }
"$knotrush" --headless --autoplay --level 5 --data-dir "$out/played" >"$out/line" 2>/dev/null
grep -Eqx "level 5: won in [0-9]+ taps" "$out/line" || { echo "$(cat "$out/line")"; exit 1; }
python3 "$src/tests/e2e/read_save.py" "$out/played" >"$out/after"
cmp -s "$out/before" "$out/after" || { echo "a won --level 5 run changed the save"; diff "$out/before" "$out/after"; exit 1; }
echo "forced level ok"
