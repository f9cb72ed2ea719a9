#!/usr/bin/env bash
# A bot tapping screws that fit no box first loses the level with OutOfSlots, still exits 0 with
# its one line, and the loss leaves the saved level where it was.
set -euo pipefail
knotrush=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

"$knotrush" --headless --autoplay --autoplay-strategy worst --level 10 --data-dir "$out/save" >"$out/line" 2>"$out/err" \
  || { echo "exit code $?"; cat "$out/line" "$out/err"; exit 1; }
[ "$(wc -l <"$out/line")" -eq 1 ] || { echo "not one line"; cat "$out/line"; exit 1; }
grep -Eqx "level 10: lost \(OutOfSlots\) after [0-9]+ taps" "$out/line" || { echo "$(cat "$out/line")"; exit 1; }

set +e
"$knotrush" --headless --autoplay --frames 1 --data-dir "$out/save" >"$out/line" 2>/dev/null
set -e
grep -Eqx "level 1: unfinished after 0 taps" "$out/line" || { echo "after the loss: $(cat "$out/line")"; exit 1; }

# Bad flags are refused before anything runs.
set +e
"$knotrush" --headless --autoplay-strategy worst >/dev/null 2>&1
rc=$?
set -e
[ "$rc" -eq 2 ] || { echo "--autoplay-strategy without --autoplay gave exit code $rc, expected 2"; exit 1; }
echo "autoplay fail ok"
