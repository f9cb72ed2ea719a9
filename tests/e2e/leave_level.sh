#!/usr/bin/env bash
# The level's back button asks through the are-you-sure popup; Leave takes the player home. Every
# leave gives the level up, before its first move too, and the home screen charges its life.
set -euo pipefail
knotrush=$1
root=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
saved() { python3 "$root/tests/e2e/read_save.py" "$out/$1" "$2"; } # started, field

# A save at level 13 (twelve wins without the home screen), then the home screen on.
echo '{"home_enabled": false}' >"$out/off.json"
"$knotrush" --headless --autoplay --autoplay-levels 12 --data-dir "$out/save" --remote-config "$out/off.json" \
  >/dev/null 2>&1 || { echo "the twelve levels did not play"; exit 1; }
# No live event runs (a remote list naming none), so no event popup opens over the taps below.
echo '{"home_enabled": true, "game_event_list08": "-1"}' >"$out/on.json"

# Taps at 540x960: the profile popup's Done, Play, (a screw,) the back button, Leave.
for started in no yes; do
  screw=""
  [ "$started" = yes ] && screw='{"frame": 260, "action": "tap", "x": 100, "y": 357},'
  cat >"$out/taps.json" <<JSON
[{"frame": 60, "action": "tap", "x": 270, "y": 728},
 {"frame": 120, "action": "tap", "x": 270, "y": 750},
 $screw
 {"frame": 320, "action": "tap", "x": 500, "y": 124},
 {"frame": 380, "action": "tap", "x": 270, "y": 668}]
JSON
  cp -r "$out/save" "$out/$started"
  "$knotrush" --headless --data-dir "$out/$started" --remote-config "$out/on.json" --script "$out/taps.json" \
    --frames 600 --log >"$out/log" 2>&1 || { echo "exit code $?"; cat "$out/log"; exit 1; }
  homes=$(grep -c "HomeInstaller: scene 'home' installed" "$out/log" || true)
  [ "$homes" -eq 2 ] || { echo "$started: Leave did not take the player home"; grep installed "$out/log"; exit 1; }
  lives=$(saved "$started" currentHealth)
  [ "$lives" -eq 4 ] || { echo "started $started: $lives lives, expected 4"; exit 1; }
  [ "$(saved "$started" level)" -eq 13 ] || { echo "leaving moved the level"; exit 1; }
done
echo "leave level ok"
