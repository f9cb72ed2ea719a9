#!/usr/bin/env bash
# The home screen's play button under the lives' rules, with the device clock pinned: with lives
# left a tap on it loads the game scene; with none it leaves the home screen in place and the
# out-of-lives popup opens instead of a level. Arguments: <knotrush path> <source dir>.
set -euo pipefail
knotrush=$1
root=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

echo '{"home_enabled": true, "first_home_open_level": 0}' >"$out/remote.json"
# The play button sits low in the middle of the 540 x 960 screen.
echo '[{"frame": 60, "action": "tap", "x": 270, "y": 750}]' >"$out/tap.json"
field() {
  python3 "$root/tests/e2e/read_save.py" "$1" | python3 -c 'import json, sys; print(json.dumps(json.load(sys.stdin)[sys.argv[1]]))' "$2"
}
seed() { python3 "$root/tests/e2e/seed_save.py" "$@"; }
run() { # data dir, knotrush arguments
  local dir=$1
  shift
  "$knotrush" --headless --clock 2026-01-01T00:00:00Z --data-dir "$dir" --remote-config "$out/remote.json" \
    --log "$@" >"$out/log" 2>&1 || { echo "exit code $? for $*"; cat "$out/log"; exit 1; }
}
# A player who has seen the profile popup, with the refill clock started just now.
d=$out/player
run "$d" --frames 5
profile='{"avatarID": 0, "name": "Tester", "initialized": true, "openedPopup": true}'
refill_now=$(field "$d" lastHealthRewardedDate)

seed "$d" "playerData=$profile" currentHealth=0 "lastHealthRewardedDate=$refill_now"
run "$d" --frames 120 --script "$out/tap.json" --screenshot "$out/none.png"
grep -q "HomeInstaller: scene 'home' installed" "$out/log" || { echo "the home scene did not open"; exit 1; }
if grep -q "MainInstaller: scene 'game' installed" "$out/log"; then echo "a level loaded with no lives"; exit 1; fi
python3 - "$root/tests/e2e" "$out/none.png" <<'PY' || { echo "no out-of-lives popup on the screen"; exit 1; }
import sys
sys.path.insert(0, sys.argv[1])
from png_pixels import read_png
w, h, rows = read_png(sys.argv[2])
# The popup's green refill button in the middle of the screen, over the dimmed home screen.
r, g, b, _ = rows[610 * h // 960][270 * w // 540]
sys.exit(0 if g > 150 and g > r + 40 and g > b + 40 else 1)
PY
[ "$(field "$d" currentHealth)" = 0 ] || { echo "lives changed"; exit 1; }

seed "$d" currentHealth=3
run "$d" --frames 120 --script "$out/tap.json"
grep -q "MainInstaller: scene 'game' installed" "$out/log" || { echo "the play button did not load a level with lives left"; cat "$out/log"; exit 1; }
echo "home play under the lives' rules ok"
