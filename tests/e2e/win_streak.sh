#!/usr/bin/env bash
# The Win Streak walked with the pinned clock, one process per moment, in a scratch copy of the
# assets where the event is switched on (Monday to Friday of the week's loop): a fresh save at
# level 20 starts the event and opens the ladder once by itself; levels won by the bot climb the
# streak, which flies into the home icon; the next home start unlocks the chest at 2 wins, its
# reward pending in the save before the animation, so a kill before the popup is claimed still
# pays it once at the next start. A completed ladder pays its end reward and moves to the next
# ladder at once. A level lost in the game scene warns in the fail menu and the home screen then
# shows the streak back at 0. After the window the event is cleared and shows no icon.
set -euo pipefail
knotrush=$1
src=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cp -r "$src/assets" "$out/assets"
python3 "$src/tests/e2e/switch_on_event.py" "$out/assets" events/winStreak.json
echo '{"home_enabled": true, "first_home_open_level": 0}' >"$out/remote.json"
read_save() { python3 "$src/tests/e2e/read_save.py" "$1" "${2:-winStreakData}"; }
run() { # data dir, UTC clock, frames, extra options...
  local dir=$1 clock=$2 frames=$3
  shift 3
  "$knotrush" --headless --frames "$frames" --assets-dir "$out/assets" --data-dir "$dir" \
    --remote-config "$out/remote.json" --clock "$clock" --seed 5 --log "$@" >"$out/log" 2>&1 \
    || { echo "exit code $? at $clock"; cat "$out/log"; exit 1; }
}
check() { # data dir, python condition on the record r, the save d, message
  python3 - "$(read_save "$1")" "$(read_save "$1" money)" "$(read_save "$1" pendingRewards)" "$2" "$3" <<'PY'
import ast, sys
r, money, pending = ast.literal_eval(sys.argv[1]), int(sys.argv[2]), ast.literal_eval(sys.argv[3])
if not eval(sys.argv[4]):
    sys.exit(f"{sys.argv[5]}: {r} money={money} pending={pending}")
PY
}
# A save at level 20 (the event unlocks at 14) on a Monday: the event starts, its icon shows, and
# the ladder opens once by itself and plays its first scroll.
run "$out/ws" 2026-03-02T17:00:00Z 10
python3 "$src/tests/e2e/seed_save.py" "$out/ws" level=20
run "$out/ws" 2026-03-02T17:00:10Z 200
grep -q "events/winStreak.json's icon placed in Right" "$out/log" || { echo "no win streak icon"; exit 1; }
check "$out/ws" "r['isStarted'] and r['didShowInitialAnim'] and r['winCount'] == 0" "not started"
# Two levels won by the bot: the streak is 2, the icon's particle waits for the home screen.
"$knotrush" --headless --autoplay --autoplay-levels 2 --assets-dir "$out/assets" --data-dir "$out/ws" \
  --remote-config "$out/remote.json" --clock 2026-03-02T17:05:00Z --seed 5 >"$out/bot" 2>&1 \
  || { echo "the bot failed"; cat "$out/bot"; exit 1; }
check "$out/ws" "r['winCount'] == 2 and r['spawnParticleWhenReturnedToHomeScreen']" "two wins did not count"
before=$(read_save "$out/ws" money)
# Home again, stopped a few frames in: the chest at 2 wins is unlocked and its reward pending in
# the save, the popup not claimed yet.
run "$out/ws" 2026-03-02T17:10:00Z 200
check "$out/ws" "r['unlockedLevels'] == [2] and r['lastDisplayedWinCount'] == 2 and len(pending) == 1" \
  "the unlock was not saved with its reward"
# The next start pays the pending reward once and opens nothing for it again.
run "$out/ws" 2026-03-02T17:11:00Z 120
check "$out/ws" "r['unlockedLevels'] == [2] and not pending and money == $before + 50" "the chest was not paid once"
run "$out/ws" 2026-03-02T17:12:00Z 120
check "$out/ws" "r['unlockedLevels'] == [2] and money == $before + 50" "the chest was paid twice"
# The top of the first ladder with every chest unlocked: the end reward is paid and the player is
# on the next ladder at once, even when the game stops during the menu's animation.
python3 "$src/tests/e2e/seed_save.py" "$out/ws" \
  'winStreakData={"isStarted": true, "startTime": "03/02/2026 12:00:10", "didShowInitialAnim": true, "winCount": 7, "lastDisplayedWinCount": 6, "unlockedLevels": [2, 4, 6]}'
before=$(read_save "$out/ws" money)
run "$out/ws" 2026-03-02T17:20:00Z 60
check "$out/ws" "r['winStreakIndex'] == 1 and r['winStreakRealLadderIndex'] == 1 and r['winCount'] == 0 and not r['unlockedLevels'] and len(pending) == 1" \
  "the ladder change was not saved at once"
run "$out/ws" 2026-03-02T17:21:00Z 120
check "$out/ws" "r['winStreakIndex'] == 1 and not pending and money == $before + 300" "the end reward was not paid once"
# A streak of 3 with nothing due, then a level lost in the game scene: the fail menu warns of the streak, and the
# home screen shows it back at 0.
python3 "$src/tests/e2e/seed_save.py" "$out/ws" \
  'winStreakData={"isStarted": true, "startTime": "03/02/2026 12:00:10", "didShowInitialAnim": true, "winCount": 3, "lastDisplayedWinCount": 3, "unlockedLevels": [2]}'
"$knotrush" --headless --autoplay --autoplay-strategy worst --assets-dir "$out/assets" --data-dir "$out/ws" \
  --remote-config "$out/remote.json" --clock 2026-03-02T17:30:00Z --seed 5 --log >"$out/bot" 2>&1 || true
grep -q "DefaultGiveUpItemFillSystem: 1 live-event warning(s)" "$out/bot" \
  || { echo "the fail menu did not warn of the streak"; grep -i "warning" "$out/bot" | head; exit 1; }
run "$out/ws" 2026-03-02T17:40:00Z 30
check "$out/ws" "r['winCount'] == 0 and r['failCountInCurrentLadder'] == 1" "the loss did not reset the streak"
# Saturday: after the window, nothing pending, the event is cleared and shows no icon.
run "$out/ws" 2026-03-07T17:00:00Z 30
if grep -q "winStreak.json's icon placed" "$out/log"; then echo "an icon after the window"; exit 1; fi
check "$out/ws" "not r['isStarted'] and not r['unlockedLevels']" "the event was not cleared"
echo "win streak ok"
