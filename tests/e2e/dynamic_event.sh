#!/usr/bin/env bash
# The Dynamic Event walked with the pinned clock, one process per moment, in a scratch copy of the
# assets where the event is switched on (from Tuesday, for three days from the join): a fresh save
# at level 20 gets the start popup, which joins; levels won by the bot add their screws; at home
# the screws fly into the icon's bar, which grants every step reached in one visit. Stopped while
# the bar is between two steps, the next start resumes the bar from the save and grants each step
# once. A level lost warns in the fail menu. After the run the event is cleared.
set -euo pipefail
knotrush=$1
src=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cp -r "$src/assets" "$out/assets"
python3 "$src/tests/e2e/switch_on_event.py" "$out/assets" events/dynamicEvent.json
echo '{"home_enabled": true, "first_home_open_level": 0}' >"$out/remote.json"
read_save() { python3 "$src/tests/e2e/read_save.py" "$1" "${2:-dynamicEventData}"; }
run() { # data dir, UTC clock, frames, extra options...
  local dir=$1 clock=$2 frames=$3
  shift 3
  "$knotrush" --headless --frames "$frames" --assets-dir "$out/assets" --data-dir "$dir" \
    --remote-config "$out/remote.json" --clock "$clock" --seed 5 --log "$@" >"$out/log" 2>&1 \
    || { echo "exit code $? at $clock"; cat "$out/log"; exit 1; }
}
check() { # data dir, python condition on the record r and the money, message
  python3 - "$(read_save "$1")" "$(read_save "$1" money)" "$2" "$3" <<'PY'
import ast, sys
r, money = ast.literal_eval(sys.argv[1]), int(sys.argv[2])
if not eval(sys.argv[3]):
    sys.exit(f"{sys.argv[4]}: {r} money={money}")
PY
}
# A save at level 20 (the event unlocks at 12) on a Tuesday: the icon shows and, at the visit after
# the session's first, the start popup opens, which joins.
run "$out/de" 2026-03-03T17:00:00Z 10
python3 "$src/tests/e2e/seed_save.py" "$out/de" level=20
run "$out/de" 2026-03-03T17:00:10Z 120
grep -q "events/dynamicEvent.json's icon placed in Right" "$out/log" || { echo "no icon"; exit 1; }
check "$out/de" "r['isStarted'] and r['didShowReadyPopup'] and r['screwCount'] == 0" "the start popup did not join"
# Two levels won by the bot: their screws are collected (its home visits between them fill the bar).
"$knotrush" --headless --autoplay --autoplay-levels 2 --assets-dir "$out/assets" --data-dir "$out/de" \
  --remote-config "$out/remote.json" --clock 2026-03-03T17:05:00Z --seed 5 >"$out/bot" 2>&1 \
  || { echo "the bot failed"; cat "$out/bot"; exit 1; }
check "$out/de" "r['screwCount'] > 0" "won levels brought no screws"
# Home: the screws fly into the bar and every step they reach is granted in this one visit.
run "$out/de" 2026-03-03T17:10:00Z 600
check "$out/de" "r['newScrewCount'] == 0" "the bar did not take the screws in"
# 35 screws against steps of 10, 20 and 30: two steps in one visit, stopped between them.
python3 "$src/tests/e2e/seed_save.py" "$out/de" \
  'dynamicEventData={"isStarted": true, "startTime": "03/03/2026 12:00:10", "didShowReadyPopup": true, "screwCount": 35, "newScrewCount": 35}'
before=$(read_save "$out/de" money)
run "$out/de" 2026-03-03T17:20:00Z 150
check "$out/de" "r['lastUnlockedRewardIndex'] == 0 and r['newScrewCount'] == 25 and money == $before + 40" \
  "the first step was not granted and saved before the stop"
# The next start resumes the bar from the save: the second step once, the first not again.
run "$out/de" 2026-03-03T17:21:00Z 600
check "$out/de" "r['lastUnlockedRewardIndex'] == 1 and r['newScrewCount'] == 0 and money == $before + 40" \
  "the resumed bar did not grant each step once"
run "$out/de" 2026-03-03T17:22:00Z 300
check "$out/de" "r['lastUnlockedRewardIndex'] == 1 and money == $before + 40" "a step was granted twice"
# A level lost with screws on the slots: the fail menu warns of the road.
"$knotrush" --headless --autoplay --autoplay-strategy worst --assets-dir "$out/assets" --data-dir "$out/de" \
  --remote-config "$out/remote.json" --clock 2026-03-03T17:30:00Z --seed 5 --log >"$out/bot" 2>&1 || true
grep -q "DefaultGiveUpItemFillSystem: 1 live-event warning(s)" "$out/bot" \
  || { echo "the fail menu did not warn of the road"; grep -i "warning" "$out/bot" | head; exit 1; }
# Saturday: the three days from the join are over; the event is cleared and shows no icon.
run "$out/de" 2026-03-07T17:00:00Z 30
if grep -q "dynamicEvent.json's icon placed" "$out/log"; then echo "an icon after the run"; exit 1; fi
check "$out/de" "not r['isStarted'] and r['lastUnlockedRewardIndex'] == -1" "the event was not cleared"
echo "dynamic event ok"
