#!/usr/bin/env bash
# A timed level: the bot wins it in time; a bot that taps once (the level starts) and then waits
# loses it with TimeOut; the checker refuses a timed level without bonus seconds for a continue.
set -euo pipefail
knotrush=$1
src=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Player level 83 is the first loop level, timed (90 s) in the shipped database.
"$knotrush" --headless --autoplay --level 83 >"$out/line" 2>"$out/err" || { cat "$out/line" "$out/err"; exit 1; }
grep -Eqx "level 83: won in [0-9]+ taps" "$out/line" || { echo "played: $(cat "$out/line")"; exit 1; }

echo '{"home_enabled": false}' >"$out/remote.json"
"$knotrush" --headless --autoplay --autoplay-strategy idle --level 83 --remote-config "$out/remote.json" \
  --data-dir "$out/save" >"$out/line" 2>"$out/err" || { echo "exit code $?"; cat "$out/line" "$out/err"; exit 1; }
[ "$(wc -l <"$out/line")" -eq 1 ] || { echo "not one line"; cat "$out/line"; exit 1; }
grep -Eqx "level 83: lost \(TimeOut\) after 1 taps" "$out/line" || { echo "waited: $(cat "$out/line")"; exit 1; }

# A remote timer list can make any level timed; level 1's record has no limit, so the first frame
# of play runs out.
echo '{"home_enabled": false, "timer_level_list141": "1"}' >"$out/timed1.json"
"$knotrush" --headless --autoplay --autoplay-strategy idle --level 1 --remote-config "$out/timed1.json" \
  >"$out/line" 2>"$out/err" || { echo "exit code $?"; cat "$out/line" "$out/err"; exit 1; }
grep -Eqx "level 1: lost \(TimeOut\) after 1 taps" "$out/line" || { echo "remote: $(cat "$out/line")"; exit 1; }

# The checker reads the database's timer lists: Loop_1 without its bonus is refused.
checker="$(dirname "$knotrush")/level-check"
mkdir "$out/levels"
sed 's/"sceneName": "Loop_1", "difficulty": 1, "duration": 90, "keepPlayingBonusTime": 30/"sceneName": "Loop_1", "difficulty": 1, "duration": 90, "keepPlayingBonusTime": 0/' \
  "$src/assets/levels/database.json" >"$out/levels/database.json"
cmp -s "$src/assets/levels/database.json" "$out/levels/database.json" && { echo "the fixture did not change"; exit 1; }
set +e
"$checker" "$out/levels/database.json" >"$out/check" 2>&1
rc=$?
set -e
[ "$rc" -eq 1 ] || { echo "level-check gave exit code $rc, expected 1"; cat "$out/check"; exit 1; }
grep -q "timerLevelLoopList\[0\] = 1 (Loop_1): no keepPlayingBonusTime" "$out/check" || { cat "$out/check"; exit 1; }
"$checker" "$src/assets/levels/database.json" >/dev/null || { echo "the shipped database is refused"; exit 1; }
echo "timed level ok"
