#!/usr/bin/env bash
# A live event walked across its window with the pinned clock, one process per moment: in a
# scratch copy of the assets the test event (each Tuesday of the week's loop, Left column) is
# switched on. A fresh save inside the window sees its icon placed in its column and the event
# started; the fail menu of a level lost then warns about it once. Outside the window nothing shows.
set -euo pipefail
knotrush=$1
src=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cp -r "$src/assets" "$out/assets"
python3 "$src/tests/e2e/switch_on_event.py" "$out/assets" events/testEvent.json
echo '{"home_enabled": true, "first_home_open_level": 0}' >"$out/remote.json"
home() { # data dir, UTC clock
  "$knotrush" --headless --frames 30 --assets-dir "$out/assets" --data-dir "$1" --remote-config "$out/remote.json" \
    --clock "$2" --log >"$out/log" 2>&1 || { echo "exit code $? at $2"; cat "$out/log"; exit 1; }
}
# Tuesday 12:00 on the game clock (UTC-5): inside the window.
home "$out/in" 2026-03-03T17:00:00Z
grep -q "GameEventIconPlacementSystem: events/testEvent.json's icon placed in Left" "$out/log" \
  || { echo "no icon placed inside the window"; grep -i "event" "$out/log"; exit 1; }
python3 "$src/tests/e2e/read_save.py" "$out/in" testEventData >"$out/record"
grep -q "'isStarted': True" "$out/record" || { echo "the event did not start: $(cat "$out/record")"; exit 1; }
grep -q "'startTime': '03/03/2026 12:00:0" "$out/record" || { echo "start time off the clock: $(cat "$out/record")"; exit 1; }
# A level lost while the event runs: its card is the one live-event warning of the give-up list.
"$knotrush" --headless --level 13 --autoplay --autoplay-strategy worst --assets-dir "$out/assets" --data-dir "$out/in" \
  --remote-config "$out/remote.json" --clock 2026-03-03T18:00:00Z --log >"$out/fail" 2>&1 || true
grep -q "DefaultGiveUpItemFillSystem: 1 live-event warning(s)" "$out/fail" \
  || { echo "the fail menu did not warn about the event"; grep -i "fail\|warning" "$out/fail" | head; exit 1; }
# Wednesday: outside the window, a fresh save shows no icon and starts nothing.
home "$out/out" 2026-03-04T17:00:00Z
if grep -q "icon placed" "$out/log"; then echo "an icon outside the window"; exit 1; fi
python3 "$src/tests/e2e/read_save.py" "$out/out" testEventData | grep -q "'isStarted': False" \
  || { echo "the event started outside its window"; exit 1; }
echo "live event window ok"
