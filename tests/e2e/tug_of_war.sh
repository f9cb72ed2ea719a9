#!/usr/bin/env bash
# Tug of War walked with the pinned clock, one process per moment, in a scratch copy of the assets
# where the event is switched on and the opponents never pass a level (so the player wins): a
# fresh save at level 30 on a Wednesday gets the menu by itself; Start runs the search and the
# free first battle starts without taking coins; two levels passed by the bot earn their points,
# which fly home; a lost level warns in the fail menu; the icon opens the battle panel with the rolling scores; an hour later the
# battle is over, the won prize is collected and paid once, also when the game is stopped at any
# frame around the collect. The second battle takes the fee; with the coins short, Start opens
# the shop. After the window the record is cleared.
set -euo pipefail
knotrush=$1
src=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cp -r "$src/assets" "$out/assets"
python3 "$src/tests/e2e/switch_on_event.py" "$out/assets" events/tugOfWar.json
python3 - "$out/assets/events/profiles/tugOfWarPlayerProfiles.json" <<'PY'
import json, sys
doc = json.load(open(sys.argv[1]))
for p in doc["profiles"]:
    p["profile"]["winPercentage"] = 0
json.dump(doc, open(sys.argv[1], "w"))
PY
echo '{"home_enabled": true, "first_home_open_level": 0, "game_event_list08": "8"}' >"$out/remote.json"
record() { python3 "$src/tests/e2e/read_save.py" "$1" tugOfWarData; }
coins() { python3 "$src/tests/e2e/read_save.py" "$1" money; }
run() { # data dir, UTC clock, frames, extra options...
  local dir=$1 clock=$2 frames=$3
  shift 3
  "$knotrush" --headless --frames "$frames" --assets-dir "$out/assets" --data-dir "$dir" \
    --remote-config "$out/remote.json" --clock "$clock" --seed 5 --log "$@" >"$out/log" 2>&1 \
    || { echo "exit code $? at $clock"; cat "$out/log"; exit 1; }
}
expect() { # data dir, python test on r (the record), money and c (the coins before), what failed
  python3 - "$(record "$1")" "$(coins "$1")" "$2" "$3" "${c:-0}" <<'PY'
import ast, sys
r, money, c = ast.literal_eval(sys.argv[1]), int(sys.argv[2]), int(sys.argv[5])
if not eval(sys.argv[3]):
    sys.exit(f"{sys.argv[4]}: coins {money}, record {r}")
PY
}
tap() { echo "[{\"frame\": $1, \"action\": \"tap\", \"x\": $2, \"y\": $3}]" >"$out/tap.json"; echo "$out/tap.json"; }
start=(270 790) # the ready panel's Start, the menu's Play, Collect and Continue
icon=(52 340)

# Wednesday noon on the game clock, level 30 (the event unlocks at 25): the menu opens by itself.
run "$out/tug" 2026-03-04T17:00:00Z 10
python3 "$src/tests/e2e/seed_save.py" "$out/tug" level=30 money=120
run "$out/tug" 2026-03-04T17:00:10Z 700 --script "$(tap 80 "${start[@]}")"
grep -q "events/tugOfWar.json's icon placed in Left" "$out/log" || { echo "no icon"; exit 1; }
expect "$out/tug" "r['battleStatus'] == 1 and r['didShowReadyPopUp'] and not r['isFirstPlay'] and r['battleCount'] == 1 \
  and r['opponentData'] and money == 120" "the free battle did not start"
# Two levels passed at the first attempt: 10 points each.
"$knotrush" --headless --autoplay --autoplay-levels 2 --assets-dir "$out/assets" --data-dir "$out/tug" \
  --remote-config "$out/remote.json" --clock 2026-03-04T17:05:00Z --seed 5 >"$out/bot" 2>&1 \
  || { echo "the bot failed"; cat "$out/bot"; exit 1; }
expect "$out/tug" "r['score'] == 20 and r['lastEarnedScore'] == 10 and r['spawnParticleWhenReturnedToHomeScreen']" \
  "the passes did not count"
# Home: the points fly into the icon; then the icon opens the battle panel, whose scores roll to 020.
run "$out/tug" 2026-03-04T17:10:00Z 400 --script "$(tap 250 "${icon[@]}")"
expect "$out/tug" "not r['spawnParticleWhenReturnedToHomeScreen'] and r['lastDisplayedScore'] == 20" \
  "no flight home or no rolling score"
# A level lost during the battle: the fail menu warns of the points still open at this try.
"$knotrush" --headless --autoplay --autoplay-strategy worst --assets-dir "$out/assets" --data-dir "$out/tug" \
  --remote-config "$out/remote.json" --clock 2026-03-04T17:20:00Z --seed 5 --log >"$out/bot" 2>&1 || true
grep -q "DefaultGiveUpItemFillSystem: 1 live-event warning(s)" "$out/bot" \
  || { echo "the fail menu did not warn of the battle"; grep -i "warning" "$out/bot" | head; exit 1; }
expect "$out/tug" "r['score'] == 20" "a lost level changed the score"
# An hour after the start the battle is over: the menu opens in its won state.
run "$out/tug" 2026-03-04T18:05:00Z 60
grep -q "TugOfWar: the battle ended, 0" "$out/log" || { echo "the battle did not end as won"; grep -i tug "$out/log"; exit 1; }
c=$(coins "$out/tug") # the levels' own coins came in
expect "$out/tug" "r['battleStatus'] == 2" "not finished"
# Collect, stopped at the frames around the tap: the prize (250) is paid exactly once.
for stop in 40 41 42 45 80; do
  cp -r "$out/tug" "$out/kill"
  run "$out/kill" 2026-03-04T18:06:00Z "$stop" --script "$(tap 40 "${start[@]}")"
  run "$out/kill" 2026-03-04T18:07:00Z 60
  run "$out/kill" 2026-03-04T18:08:00Z 60
  expect "$out/kill" "money in (c, c + 250) and (money == c + 250) == (r['battleStatus'] == 0)" \
    "stopped at frame $stop: the prize was lost or paid twice"
  rm -rf "$out/kill"
done
run "$out/tug" 2026-03-04T18:06:00Z 200 --script "$(tap 40 "${start[@]}")"
run "$out/tug" 2026-03-04T18:07:00Z 30
expect "$out/tug" "money == c + 250 and r['battleStatus'] == 0 and r['score'] == 0 and r['battleCount'] == 1" \
  "the won battle was not paid once and cleared"
# The second battle takes the entry fee (100).
echo '[{"frame": 30, "action": "tap", "x": 52, "y": 340}, {"frame": 120, "action": "tap", "x": 270, "y": 790}]' >"$out/two.json"
run "$out/tug" 2026-03-04T18:20:00Z 800 --script "$out/two.json"
expect "$out/tug" "r['battleStatus'] == 1 and r['battleCount'] == 2 and money == c + 150" "the fee was not taken"
# Coins short of the fee: Start opens the shop and no battle starts.
run "$out/short" 2026-03-04T17:00:00Z 10
python3 "$src/tests/e2e/seed_save.py" "$out/short" level=30 money=40 \
  'tugOfWarData={"isStarted": true, "startTime": "03/04/2026 11:00:00", "isFirstPlay": false, "didShowReadyPopUp": true}'
# (This save meets its profile popup first: Done closes it.)
echo '[{"frame": 30, "action": "tap", "x": 270, "y": 725}, {"frame": 100, "action": "tap", "x": 52, "y": 340},
  {"frame": 200, "action": "tap", "x": 270, "y": 790}]' >"$out/three.json"
run "$out/short" 2026-03-04T17:00:10Z 400 --script "$out/three.json"
grep -q "TugOfWar: the entry fee is not covered; the shop opens" "$out/log" || { echo "no shop for short coins"; exit 1; }
expect "$out/short" "r['battleStatus'] == 0 and money == 40" "a battle started without the fee"
# Friday: the window is over; a record without a battle running is cleared and shows no icon.
run "$out/short" 2026-03-06T17:00:00Z 30
if grep -q "tugOfWar.json's icon placed" "$out/log"; then echo "an icon after the window"; exit 1; fi
expect "$out/short" "not r['isStarted'] and r['isFirstPlay'] and r['battleCount'] == 0" "the record was not cleared"
echo "tug of war ok"
