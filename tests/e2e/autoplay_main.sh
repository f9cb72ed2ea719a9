#!/usr/bin/env bash
# The bot wins every authored level through the real game, the main sequence and then the loop
# after it: one run per level on the same save, each playing the saved level (no --level), so
# every win must have raised it.
set -euo pipefail
knotrush=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# The bot plays the game scene only: with the home screen on, later levels would start there.
echo '{"home_enabled": false}' >"$out/remote.json"

# Every level of the database: the main sequence, then the loop.
count=$(python3 -c "import json,sys; d=json.load(open(sys.argv[1])); print(len(d['levelList']) + len(d['levelLoopList']))" "$2/assets/levels/database.json")
for n in $(seq 1 "$count"); do
  set +e
  "$knotrush" --headless --autoplay --remote-config "$out/remote.json" --data-dir "$out/save" >"$out/line" 2>"$out/err"
  rc=$?
  set -e
  [ "$rc" -eq 0 ] || { echo "level $n: exit code $rc"; cat "$out/line" "$out/err"; exit 1; }
  [ "$(wc -l <"$out/line")" -eq 1 ] || { echo "level $n: not one line"; cat "$out/line"; exit 1; }
  grep -Eqx "level $n: won in [0-9]+ taps" "$out/line" || { echo "level $n: $(cat "$out/line")"; exit 1; }
done

# The last win was saved too: a run too short to play reports the level after it.
set +e
"$knotrush" --headless --autoplay --frames 1 --remote-config "$out/remote.json" --data-dir "$out/save" >"$out/line" 2>/dev/null
rc=$?
set -e
[ "$rc" -eq 1 ] || { echo "a one-frame run gave exit code $rc, expected 1"; exit 1; }
grep -Eqx "level $((count + 1)): unfinished after 0 taps" "$out/line" || { echo "after the loop: $(cat "$out/line")"; exit 1; }
echo "autoplay main ok"
