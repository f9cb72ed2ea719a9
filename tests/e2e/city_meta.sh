#!/usr/bin/env bash
# The city meta end to end: the bot wins levels with the home screen on (each pays one meta screw
# per screw of the level), then on the home screen a scripted finger opens the city popup, holds
# until the first city is built, claims the city's reward and closes the popup, and the save moves
# on to the second city. CITY_SHOTS=DIR keeps screenshots of the build and of the reward.
set -euo pipefail
knotrush=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
read_save="$(dirname "$0")/read_save.py"
field() { python3 "$read_save" "$out/save" | python3 -c "import json,sys; d=json.load(sys.stdin); print(eval(sys.argv[1]))" "$1"; }

# Levels stay in the game scene while the home screen opens only from level 100.
echo '{"home_enabled": true, "first_home_open_level": 100}' >"$out/levels.json"
for n in 1 2 3 4 5 6; do
  "$knotrush" --headless --autoplay --remote-config "$out/levels.json" --data-dir "$out/save" >"$out/line"
  grep -Eqx "level $n: won in [0-9]+ taps" "$out/line" || { echo "level $n: $(cat "$out/line")"; exit 1; }
done
earned=$(field "d['metaScrewAmount']")
[ "$earned" -ge 35 ] || { echo "six levels earned $earned meta screws, fewer than the first city's 35"; exit 1; }

# No live event runs (a remote list naming none), so no event popup opens over the city's taps.
echo '{"home_enabled": true, "first_home_open_level": 0, "game_event_list08": "-1"}' >"$out/home.json"
# An earlier visit showed the profile popup, so the home screen opens without it.
python3 "$(dirname "$0")/seed_save.py" "$out/save" \
  'playerData={"avatarID": 0, "name": "Tester", "initialized": true, "openedPopup": true}'

# The city button sits at (72, 876) of the 540 x 960 screen; the popup's close button at (492, 78).
# The first city takes 35 screws at one buildable per 5 s of holding, plus a second's pause after
# each; its reward popup comes a second after the last, is claimed by a tap and the popup closed.
# The home screen's opening (its slide and the start blocker) is over after a second.
cat >"$out/build.json" <<'JSON'
[{"frame": 80, "action": "tap", "x": 72, "y": 876},
 {"frame": 100, "action": "down", "x": 270, "y": 420},
 {"frame": 1760, "action": "up", "x": 270, "y": 420},
 {"frame": 1840, "action": "tap", "x": 270, "y": 800},
 {"frame": 1960, "action": "tap", "x": 492, "y": 78}]
JSON
cp -r "$out/save" "$out/earned"
"$knotrush" --headless --frames 2020 --data-dir "$out/save" --remote-config "$out/home.json" \
  --script "$out/build.json" >/dev/null 2>&1
[ "$(field "d['metaData']['currentCityIndex']")" -eq 1 ] || { echo "not on the second city: $(field "d['metaData']")"; exit 1; }
[ "$(field "d['metaData']['currentBuildableIndex']")" -eq 0 ] || { echo "the second city does not start at its first buildable"; exit 1; }
[ "$(field "d['metaData']['totalSpentAmount']")" -eq 35 ] || { echo "spent $(field "d['metaData']['totalSpentAmount']"), not 35"; exit 1; }
[ "$(field "d['metaScrewAmount']")" -eq $((earned - 35)) ] || { echo "owned $(field "d['metaScrewAmount']") after spending 35 of $earned"; exit 1; }
[ "$(field "d['metaData']['cityRewardGivenIndex']")" -eq 0 ] || { echo "the first city's reward was not given"; exit 1; }
[ "$(field "len(d['pendingRewards']) + sum(d['tempItemData'])")" -eq 0 ] || { echo "a reward is still pending after the claim"; exit 1; }

if [ -n "${CITY_SHOTS:-}" ]; then
  mkdir -p "$CITY_SHOTS"
  for shot in 760:city_first_build 1820:city_reward; do
    rm -rf "$out/shot" && cp -r "$out/earned" "$out/shot"
    "$knotrush" --headless --frames "${shot%%:*}" --data-dir "$out/shot" --remote-config "$out/home.json" \
      --script "$out/build.json" --screenshot "$CITY_SHOTS/${shot##*:}.png" >/dev/null 2>&1
  done
  # The second city mid-build, screws in the air.
  echo '[{"frame": 80, "action": "tap", "x": 72, "y": 876}, {"frame": 100, "action": "down", "x": 270, "y": 420}]' >"$out/mid.json"
  cp -r "$out/save" "$out/mid"
  "$knotrush" --headless --frames 290 --data-dir "$out/mid" --remote-config "$out/home.json" \
    --script "$out/mid.json" --screenshot "$CITY_SHOTS/city_mid_build.png" >/dev/null 2>&1
fi
echo "city meta ok"
