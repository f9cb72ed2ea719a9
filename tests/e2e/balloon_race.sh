#!/usr/bin/env bash
# The Balloon Race walked with the pinned clock, one process per moment, in a scratch copy of the
# assets where the race is switched on: a fresh save at level 20 inside the window gets the start
# popup by itself; Start runs the staged search and joins (the player and nine racers, a prize
# saved by what it pays) and the next level starts at once; levels won by the bot lift the
# player's count, which flies into the home icon; a lost level warns in the fail menu and drops the
# count to the ground. With every join used the popup offers the refill, and a watched video gives
# the joins back. Below the unlock level the icon is locked; after the window the race is cleared.
set -euo pipefail
knotrush=$1
src=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cp -r "$src/assets" "$out/assets"
python3 "$src/tests/e2e/switch_on_event.py" "$out/assets" events/balloonRace.json
echo '{"home_enabled": true, "first_home_open_level": 0}' >"$out/remote.json"
read_save() { python3 "$src/tests/e2e/read_save.py" "$1" balloonRaceData; }
run() { # data dir, UTC clock, frames, extra options...
  local dir=$1 clock=$2 frames=$3
  shift 3
  "$knotrush" --headless --frames "$frames" --assets-dir "$out/assets" --data-dir "$dir" \
    --remote-config "$out/remote.json" --clock "$clock" --seed 5 --log "$@" >"$out/log" 2>&1 \
    || { echo "exit code $? at $clock"; cat "$out/log"; exit 1; }
}
# A save at level 20 (the race unlocks at 15), on a Monday: inside the first window of the week.
run "$out/race" 2026-03-02T17:00:00Z 10
python3 "$src/tests/e2e/seed_save.py" "$out/race" level=20
echo '[{"frame": 100, "action": "tap", "x": 270, "y": 690}]' >"$out/start.json"
run "$out/race" 2026-03-02T17:00:10Z 900 --script "$out/start.json"
grep -q "icon placed in Left" "$out/log" || { echo "no race icon"; exit 1; }
grep -q "MainInstaller: scene 'game' installed" "$out/log" || { echo "joining did not start a level"; exit 1; }
read_save "$out/race" >"$out/record"
python3 - "$out/record" <<'PY'
import ast, sys
r = ast.literal_eval(open(sys.argv[1]).read())
assert r["isStarted"] and r["isJoined"], r
assert r["eventTryCount"] == 1 and r["didShowReadyPopup"], r
users = r["usersData"]
assert len(users) == 10 and users[0]["userId"] == -1, users
assert len({u["userId"] for u in users}) == 10, "racers share a name"
assert r["rewardData"]["rewards"], "no prize drawn"
PY
# Two levels won by the bot: the player's count is 2 and the home icon shows it.
"$knotrush" --headless --autoplay --autoplay-levels 2 --assets-dir "$out/assets" --data-dir "$out/race" \
  --remote-config "$out/remote.json" --clock 2026-03-02T17:05:00Z --seed 5 >"$out/bot" 2>&1 \
  || { echo "the bot failed"; cat "$out/bot"; exit 1; }
read_save "$out/race" | grep -q "'userId': -1, 'winCount': 2," || { echo "two wins did not count: $(read_save "$out/race")"; exit 1; }
# Back home the progress flies into the icon, which then shows the count.
run "$out/race" 2026-03-02T17:10:00Z 200
read_save "$out/race" >"$out/record"
grep -q "'spawnParticleWhenReturnedToHomeScreen': False" "$out/record" \
  && grep -q "'lastWinCount': 2," "$out/record" || { echo "no progress flight: $(cat "$out/record")"; exit 1; }
# A level lost: the fail menu warns of the race's progress, and at the next start the player is
# back on the ground, marked failed, the last count remembered.
"$knotrush" --headless --autoplay --autoplay-strategy worst --assets-dir "$out/assets" --data-dir "$out/race" \
  --remote-config "$out/remote.json" --clock 2026-03-02T17:20:00Z --seed 5 --log >"$out/bot" 2>&1 || true
grep -q "DefaultGiveUpItemFillSystem: 1 live-event warning(s)" "$out/bot" \
  || { echo "the fail menu did not warn of the race"; grep -i "lost\|warning" "$out/bot" | head; exit 1; }
run "$out/race" 2026-03-02T17:30:00Z 30
read_save "$out/race" | grep -q "'userId': -1, 'winCount': 0, 'lastDisplayedWinCount': 0, 'failed': True" \
  || { echo "the loss did not drop the player: $(read_save "$out/race")"; exit 1; }
# Every join used: the popup offers the refill; a watched video gives the joins back.
run "$out/refill" 2026-03-02T17:00:00Z 10
python3 "$src/tests/e2e/seed_save.py" "$out/refill" level=20 \
  'balloonRaceData={"isStarted": true, "startTime": "03/02/2026 11:00:00", "eventTryCount": 3}'
run "$out/refill" 2026-03-02T17:00:10Z 400 --script "$out/start.json" --rewarded-ad watched --ad-load-seconds 0
read_save "$out/refill" | grep -q "'eventTryCount': 0" || { echo "the refill did not give the joins back"; exit 1; }
# Below the unlock level the icon shows locked: the event neither starts nor opens its popup.
run "$out/locked" 2026-03-02T17:00:00Z 10
python3 "$src/tests/e2e/seed_save.py" "$out/locked" level=13
run "$out/locked" 2026-03-02T17:00:10Z 200
grep -q "icon placed in Left" "$out/log" || { echo "no locked icon"; exit 1; }
read_save "$out/locked" | grep -q "'isStarted': False" || { echo "a locked race started"; exit 1; }
read_save "$out/locked" | grep -q "'didShowReadyPopup': False" || { echo "a locked race opened its popup"; exit 1; }
# After the window (Wednesday) a race without a prize to collect is cleared and shows no icon.
run "$out/race" 2026-03-04T17:00:00Z 30
if grep -q "balloonRace.json's icon placed" "$out/log"; then echo "an icon after the window"; exit 1; fi
read_save "$out/race" | grep -q "'isStarted': False, 'startTime': ''" || { echo "the race was not cleared: $(read_save "$out/race")"; exit 1; }
echo "balloon race ok"
