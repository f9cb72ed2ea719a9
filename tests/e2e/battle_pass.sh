#!/usr/bin/env bash
# The battle pass walked with the pinned clock and the local store, one process per moment: a
# fresh save at level 20 inside the window starts the run and opens the ladder by itself; step 0's
# free coins are collected with a tap. Levels won by the bot climb to step 1 and fly into the home
# icon. The regular gold pass bought from the menu through the local store gives 3 lives and the
# gold track, which collect-all takes with the free cell. After the window, a run with three steps
# unlocked and no gold pass makes the end offer, and buying it grants the gold track with the
# banked coins and ends the run (declining it asks first, then ends the run); with the gold pass, the final screen's collect-all pays the last
# cells and the banked coins. A timed level lost while the run has no gold pass offers it on the
# fail popup; bought there, the level goes on with its bonus time, free of charge.
# The out-of-lives popup's bar and the shop's section each sell it once; owned, it is not offered.
set -euo pipefail
knotrush=$1
src=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
echo '{"home_enabled": true, "first_home_open_level": 0, "game_event_list08": "0"}' >"$out/remote.json"
echo '{"outcomes": ["complete"], "answerFrames": 5}' >"$out/store.json"
field() { python3 "$src/tests/e2e/read_save.py" "$1" "$2"; }
record() { field "$1" battlePassData; }
run() { # data dir, UTC clock, frames, taps as "frame:x:y"...
  local dir=$1 clock=$2 frames=$3
  shift 3
  local taps=""
  for t in "$@"; do
    IFS=: read -r f x y <<<"$t"
    taps="$taps${taps:+, }{\"frame\": $f, \"action\": \"tap\", \"x\": $x, \"y\": $y}"
  done
  echo "[$taps]" >"$out/taps.json"
  "$knotrush" --headless --frames "$frames" --data-dir "$dir" --remote-config "$out/remote.json" --clock "$clock" \
    --script "$out/taps.json" --store-script "$out/store.json" --seed 5 --log >"$out/log" 2>&1 \
    || { echo "exit code $? at $clock"; cat "$out/log"; exit 1; }
}
check() { # data dir, python condition on r (the record) and d (the save), message
  python3 - "$1" "$2" "$3" "$src" <<'PY'
import ast, json, subprocess, sys
dir, cond, what, src = sys.argv[1:5]
d = json.loads(subprocess.check_output([sys.executable, f"{src}/tests/e2e/read_save.py", dir]))
r = d["battlePassData"]
if not eval(cond):
    print(what, r)
    sys.exit(1)
PY
}

# Monday, inside the window: a fresh save at level 20 (the pass unlocks at 15).
run "$out/bp" 2026-03-02T17:00:00Z 10
python3 "$src/tests/e2e/seed_save.py" "$out/bp" level=20
# The menu opens by itself on the first run with its info window; once that is closed a tap
# collects step 0's 25 free coins.
run "$out/bp" 2026-03-02T17:00:10Z 230 130:270:626 170:400:380
grep -q "battlePass.json's icon placed in Right" "$out/log" || { echo "no battle pass icon"; exit 1; }
check "$out/bp" 'r["isStarted"] and r["shownBattlePassInfo"] and r["collectedFreePassLevelIndexes"] == [0] and d["money"] == 125' \
  "the first run did not open or collect:"

# Three levels won by the bot: step 1 needs 2 wins, so one step is unlocked and one win counts.
"$knotrush" --headless --autoplay --autoplay-levels 3 --data-dir "$out/bp" --remote-config "$out/remote.json" \
  --clock 2026-03-02T17:05:00Z --seed 5 >"$out/bot" 2>&1 || { echo "the bot failed"; cat "$out/bot"; exit 1; }
check "$out/bp" 'r["lastUnlockedBattlePassLevel"] == 2 and r["winCountAtCurrentBattlePassLevel"] == 1 and r["spawnParticleWhenReturnedToHomeScreen"]' \
  "the wins did not climb:"
# Back home the win flies into the icon; the badge counts step 1's free cell.
run "$out/bp" 2026-03-02T17:10:00Z 200
check "$out/bp" 'not r["spawnParticleWhenReturnedToHomeScreen"] and r["collectableDisplayCount"] == 1' "no flight into the icon:"
lives=$(field "$out/bp" currentHealth)
money=$(field "$out/bp" money)

# The icon opens the menu; Get Gold Pass opens the purchase window; the regular grade is bought
# from the local store; Collect All takes both tracks of steps 0 and 1.
run "$out/bp" 2026-03-02T17:12:00Z 420 60:488:340 200:158:866 260:400:436 330:382:866
grep -q "IapPurchasedSystem: 'knot_gold_pass' granted" "$out/log" || { echo "the gold pass was not granted"; exit 1; }
check "$out/bp" "r['hasGoldenPass'] and d['currentHealth'] == $lives + 3 and r['collectedGoldenPassLevelIndexes'] == [0, 1] \
  and r['collectedFreePassLevelIndexes'] == [0, 1] and d['money'] == $money + 140" "the gold track was not collected:"

# Sunday, after the window: a run with five steps, every free cell taken, 40 banked coins and no
# gold pass opens its final screen with the end offer; buying it shows the gold track with the
# banked coins in one reward, which the tap claims, and the run is over.
run "$out/end" 2026-03-08T17:00:00Z 10
python3 "$src/tests/e2e/seed_save.py" "$out/end" level=30 \
  'battlePassData={"isStarted": true, "startTime": "03/02/2026 11:00:00", "shownBattlePassInfo": true, "lastUnlockedBattlePassLevel": 5, "lastAnimatedLevel": 5, "collectedFreePassLevelIndexes": [0, 1, 2, 3, 4], "collectedCoinsAfterFinishingBattlePass": 40}'
start=$(field "$out/end" money)
cp -r "$out/end" "$out/killed"
cp -r "$out/end" "$out/declined"
cp -r "$out/end" "$out/kept"
run "$out/end" 2026-03-08T17:00:10Z 400 150:270:630 330:270:500
grep -q "IapPurchasedSystem: 'knot_gold_pass' granted" "$out/log" || { echo "the end offer was not bought"; exit 1; }
# Steps 0-4's gold track: 100 + 150 (in step 2's chest) + 200 coins, and 40 banked.
check "$out/end" "not r['isStarted'] and not r['hasGoldenPass'] and d['money'] == $start + 490 and not d['pendingRewards'] \
  and d['currentHealth'] == 5" "the end offer did not grant what it showed:"
# Declined: "No" keeps the offer, "Yes" ends the run with nothing bought.
run "$out/kept" 2026-03-08T17:00:10Z 260 150:493:226 200:370:590
check "$out/kept" "r['isStarted']" "cancelling the confirmation ended the run:"
run "$out/declined" 2026-03-08T17:00:10Z 360 150:493:226 200:370:590 250:493:226 300:170:590
if grep -q "Purchasing product" "$out/log"; then echo "declining bought"; exit 1; fi
check "$out/declined" "not r['isStarted'] and d['money'] == $start and not d['pendingRewards']" "declining did not end the run:"
# The same purchase with the game stopped while its reward shows, unclaimed: the next start pays it
# once, and the run stays over.
run "$out/killed" 2026-03-08T17:00:10Z 250 150:270:630
check "$out/killed" "not r['isStarted'] and d['money'] == $start and len(d['pendingRewards']) == 1" "no pending offer reward:"
run "$out/killed" 2026-03-08T17:03:00Z 30
check "$out/killed" "not r['isStarted'] and d['money'] == $start + 490 and not d['pendingRewards']" \
  "the offer's reward was not paid once after the stop:"
run "$out/end" 2026-03-08T17:05:00Z 30
if grep -q "battlePass.json's icon placed" "$out/log"; then echo "an icon after the run ended"; exit 1; fi
# After the window with the gold pass, step 9's two cells left and 40 banked coins: collect-all on
# the final screen takes both cells (500 + 100 coins) and the banked coins in one reward, which a
# tap claims; the run is over.
run "$out/final" 2026-03-08T17:00:00Z 10
python3 "$src/tests/e2e/seed_save.py" "$out/final" level=30 \
  'battlePassData={"isStarted": true, "startTime": "03/02/2026 11:00:00", "shownBattlePassInfo": true, "lastUnlockedBattlePassLevel": 10, "lastAnimatedLevel": 10, "hasGoldenPass": true, "collectedFreePassLevelIndexes": [0, 1, 2, 3, 4, 5, 6, 7, 8], "collectedGoldenPassLevelIndexes": [0, 1, 2, 3, 4, 5, 6, 7, 8], "collectedCoinsAfterFinishingBattlePass": 40}'
start=$(field "$out/final" money)
run "$out/final" 2026-03-08T17:00:10Z 330 150:382:866 280:270:500
check "$out/final" "not r['isStarted'] and d['money'] == $start + 640 and not d['pendingRewards']" \
  "the final collection did not pay the cells and the banked coins once:"

# Level 83 is timed (90 s): two taps start it, then the clock runs out. The fail popup's gold
# pass card opens the purchase window with its keep-playing line; the regular grade bought there
# continues the level without coins.
run "$out/fail" 2026-03-02T17:00:00Z 10
python3 "$src/tests/e2e/seed_save.py" "$out/fail" level=83 'unlockedPowerUps=[0, 1, 2]' \
  'battlePassData={"isStarted": true, "startTime": "03/02/2026 11:00:00", "shownBattlePassInfo": true}'
echo '{"home_enabled": false}' >"$out/off.json"
echo '[{"frame": 120, "action": "tap", "x": 270, "y": 500}, {"frame": 200, "action": "tap", "x": 270, "y": 500},
  {"frame": 5800, "action": "tap", "x": 270, "y": 510}, {"frame": 5900, "action": "tap", "x": 400, "y": 436}]' >"$out/fail.json"
"$knotrush" --headless --level 83 --frames 6100 --data-dir "$out/fail" --remote-config "$out/off.json" \
  --clock 2026-03-02T17:00:10Z --script "$out/fail.json" --store-script "$out/store.json" --log >"$out/log" 2>&1 \
  || { echo "the failed level's run ended with $?"; cat "$out/log"; exit 1; }
[ "$(grep -c "the level failed (TimeOut)" "$out/log")" -eq 1 ] || { echo "the level did not fail once"; exit 1; }
grep -q "IapPurchasedSystem: 'knot_gold_pass' granted" "$out/log" || { echo "no gold pass from the fail popup"; exit 1; }
grep -q "the gold pass bought from the fail popup continues the level" "$out/log" \
  || { echo "the level did not continue"; exit 1; }
[ "$(grep -c "Purchasing product" "$out/log")" -eq 1 ] || { echo "more than the gold pass was bought"; exit 1; }

# The other two places that sell the gold pass while a run has none, each bought once: the
# out-of-lives popup's bar (the play button with no lives left opens the popup), and the shop's
# battle-pass section at the end of its list, scrolled to by drags. Either purchase gives 3 lives
# and opens the menu.
run "$out/lives" 2026-03-02T17:00:00Z 10
python3 "$src/tests/e2e/seed_save.py" "$out/lives" level=20 currentHealth=0 \
  'playerData={"avatarID": 0, "name": "Tester", "initialized": true, "openedPopup": true}' \
  'battlePassData={"isStarted": true, "startTime": "03/02/2026 11:00:00", "shownBattlePassInfo": true}'
cp -r "$out/lives" "$out/shop"
run "$out/lives" 2026-03-02T17:00:10Z 360 60:270:750 150:270:828 230:400:436
[ "$(grep -c "IapPurchasedSystem: 'knot_gold_pass' granted" "$out/log")" -eq 1 ] \
  || { echo "the out-of-lives bar did not sell the gold pass once"; exit 1; }
check "$out/lives" "r['hasGoldenPass'] and d['currentHealth'] == 3" "the out-of-lives purchase was not granted:"
python3 "$src/tests/e2e/seed_save.py" "$out/shop" currentHealth=5
python3 - "$out/shop.json" <<'PY'
import json, sys
taps = [{"frame": 60, "action": "tap", "x": 488, "y": 140}]
for k in range(6):  # six drags up bring the list's end into view
    f = 110 + 40 * k
    taps.append({"frame": f, "action": "down", "x": 270, "y": 800})
    taps += [{"frame": f + i, "action": "move", "x": 270, "y": 800 - 65 * i} for i in range(1, 11)]
    taps.append({"frame": f + 11, "action": "up", "x": 270, "y": 150})
taps += [{"frame": 380, "action": "tap", "x": 270, "y": 838}, {"frame": 460, "action": "tap", "x": 400, "y": 436}]
json.dump(taps, open(sys.argv[1], "w"))
PY
"$knotrush" --headless --frames 600 --data-dir "$out/shop" --remote-config "$out/remote.json" --clock 2026-03-02T17:00:10Z \
  --script "$out/shop.json" --store-script "$out/store.json" --seed 5 --log >"$out/log" 2>&1 \
  || { echo "the shop's run ended with $?"; cat "$out/log"; exit 1; }
[ "$(grep -c "IapPurchasedSystem: 'knot_gold_pass' granted" "$out/log")" -eq 1 ] \
  || { echo "the shop's section did not sell the gold pass once"; exit 1; }
check "$out/shop" "r['hasGoldenPass'] and d['currentHealth'] == 8" "the shop's purchase was not granted:"
# Owned, the gold pass is offered nowhere: the same walk through the out-of-lives popup buys nothing.
python3 "$src/tests/e2e/seed_save.py" "$out/lives" currentHealth=0
run "$out/lives" 2026-03-02T17:01:00Z 360 60:270:750 150:270:828 230:400:436
if grep -q "Purchasing product" "$out/log"; then echo "an owned gold pass was sold again"; exit 1; fi
check "$out/lives" "d['currentHealth'] == 0" "lives came without a purchase:"
echo "battle pass ok"
