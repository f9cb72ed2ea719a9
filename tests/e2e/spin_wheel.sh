#!/usr/bin/env bash
# The spin wheel walked with the pinned clock, one process per moment, the fake ad screens
# answering by themselves: a save at level 10 inside a run gets the popup by itself; each spin
# (tap the icon, then the spin button) is counted and its reward recorded as the video ends, and
# the reward popup's claim pays it once. After the run's three spins the icon is gone until the
# run ends. A skipped video moves nothing; a kill while the wheel turns pays the spin at the next
# start. After the run the record is cleared, and the next run starts afresh.
set -euo pipefail
knotrush=$1
src=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cp -r "$src/assets" "$out/assets"
echo '{"home_enabled": true, "first_home_open_level": 0}' >"$out/remote.json"
read_save() { python3 "$src/tests/e2e/read_save.py" "$@"; }
run() { # data dir, UTC clock, frames, extra options...
  local dir=$1 clock=$2 frames=$3
  shift 3
  "$knotrush" --headless --frames "$frames" --assets-dir "$out/assets" --data-dir "$dir" \
    --remote-config "$out/remote.json" --clock "$clock" --seed 5 --log --ad-load-seconds 0 "$@" >"$out/log" 2>&1 \
    || { echo "exit code $? at $clock"; cat "$out/log"; exit 1; }
}
field() { # data dir, python expression over the save s
  python3 -c "import json, sys; s = json.load(sys.stdin); print($2)" < <(read_save "$1")
}
# The icon (Right column), the spin button, then a tap that claims the reward popup.
echo '[{"frame": 40, "action": "tap", "x": 488, "y": 345}, {"frame": 100, "action": "tap", "x": 270, "y": 780},
       {"frame": 560, "action": "tap", "x": 270, "y": 480}]' >"$out/spin.json"
# Monday 12:00 on the game clock: inside the day's run (00:00 to 20:00).
run "$out/w" 2026-03-02T17:00:00Z 10
# The profile popup of a first visit has been seen, so the taps below meet the wheel.
seen() { field "$1" "json.dumps(dict(s['playerData'], openedPopup=True))"; }
# The Video Meter's popup of its run has been shown too, so the wheel's is the one that opens.
meter='videoMeterEventData={"isStarted": true, "startTime": "03/02/2026 11:00:00", "popupOpened": true}'
python3 "$src/tests/e2e/seed_save.py" "$out/w" level=10 "playerData=$(seen "$out/w")" "$meter"
run "$out/w" 2026-03-02T17:00:10Z 120
grep -q "events/spin.json's icon placed in Right" "$out/log" || { echo "no spin icon"; exit 1; }
[ "$(field "$out/w" "s['spinEventData']")" = "{'isStarted': True, 'startTime': '03/02/2026 12:00:10', 'spinCount': 0, 'popupOpened': True}" ] \
  || { echo "the run did not start with its popup: $(read_save "$out/w" spinEventData)"; exit 1; }
for n in 1 2 3; do
  coins=$(field "$out/w" "s['money']")
  run "$out/w" "2026-03-02T17:0${n}:00Z" 640 --script "$out/spin.json" --rewarded-ad watched --seed $((n * 7))
  grep -q "rewarded video asked for rw_spin" "$out/log" || { echo "spin $n: no video asked for"; exit 1; }
  [ "$(field "$out/w" "s['spinEventData']['spinCount']")" = "$n" ] || { echo "spin $n not counted"; exit 1; }
  [ "$(field "$out/w" "s['pendingRewards']")" = "[]" ] || { echo "spin $n: its reward was not claimed"; exit 1; }
  echo "spin $n paid, coins $coins -> $(field "$out/w" "s['money']")"
done
# The run's spins are used up: no icon and no popup, even at a later start of the run.
run "$out/w" 2026-03-02T17:10:00Z 120
if grep -q "events/spin.json's icon placed" "$out/log"; then echo "an icon after the last spin"; exit 1; fi
# A skipped video moves nothing.
run "$out/s" 2026-03-02T17:00:00Z 10
python3 "$src/tests/e2e/seed_save.py" "$out/s" level=10 "playerData=$(seen "$out/s")" "$meter" \
  'spinEventData={"isStarted": true, "startTime": "03/02/2026 11:00:00", "spinCount": 0, "popupOpened": true}'
run "$out/s" 2026-03-02T17:00:10Z 640 --script "$out/spin.json" --rewarded-ad skipped
[ "$(field "$out/s" "(s['spinEventData']['spinCount'], s['pendingRewards'])")" = "(0, [])" ] \
  || { echo "a skipped video moved the wheel: $(read_save "$out/s")"; exit 1; }
# A kill while the wheel turns (frame 200): the spin is counted and its reward waits in the save;
# the next start grants it, once.
coins=$(field "$out/s" "s['money']")
run "$out/s" 2026-03-02T17:01:00Z 200 --script "$out/spin.json" --rewarded-ad watched
[ "$(field "$out/s" "(s['spinEventData']['spinCount'], len(s['pendingRewards']))")" = "(1, 1)" ] \
  || { echo "the watched spin was not recorded before the wheel stopped: $(read_save "$out/s")"; exit 1; }
run "$out/s" 2026-03-02T17:02:00Z 30
[ "$(field "$out/s" "(s['spinEventData']['spinCount'], s['pendingRewards'])")" = "(1, [])" ] \
  || { echo "the killed spin was not paid at the next start: $(read_save "$out/s")"; exit 1; }
run "$out/s" 2026-03-02T17:03:00Z 30
[ "$(field "$out/s" "len(s['pendingRewards'])")" = "0" ] || { echo "paid twice"; exit 1; }
# After the run (Monday 21:00) the record is cleared and no icon shows; the next day's run starts
# afresh with its popup.
run "$out/w" 2026-03-03T02:00:00Z 30
if grep -q "events/spin.json's icon placed" "$out/log"; then echo "an icon after the run"; exit 1; fi
[ "$(field "$out/w" "s['spinEventData']['isStarted']")" = "False" ] || { echo "the run was not cleared"; exit 1; }
run "$out/w" 2026-03-03T15:00:00Z 120
grep -q "events/spin.json's icon placed in Right" "$out/log" || { echo "no icon in the next run"; exit 1; }
[ "$(field "$out/w" "(s['spinEventData']['spinCount'], s['spinEventData']['popupOpened'])")" = "(0, True)" ] \
  || { echo "the next run did not start afresh: $(read_save "$out/w" spinEventData)"; exit 1; }
echo "spin wheel ok"
