#!/usr/bin/env bash
# A first home screen: the player gets a generated name, the profile popup opens by itself with its
# hint; its Done button closes it, the home screen slides back and its play button, tapped through
# the scripted pointer, loads the game scene. Arguments: <knotrush path> <source dir>.
set -euo pipefail
knotrush=$1
src=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

echo '{"home_enabled": true, "first_home_open_level": 0}' >"$out/remote.json"
# The popup's Done button and the play button sit low in the middle of the 540 x 960 screen.
echo '[{"frame": 60, "action": "tap", "x": 270, "y": 730},
       {"frame": 120, "action": "tap", "x": 270, "y": 750}]' >"$out/tap.json"
"$knotrush" --headless --frames 150 --data-dir "$out/data" --remote-config "$out/remote.json" \
  --script "$out/tap.json" --log >"$out/log" 2>&1
grep -q "HomeInstaller: scene 'home' installed" "$out/log" || { echo "the home scene did not open"; cat "$out/log"; exit 1; }
grep -q "MainInstaller: scene 'game' installed" "$out/log" || { echo "the play button did not open the game scene"; cat "$out/log"; exit 1; }
python3 "$src/tests/e2e/read_save.py" "$out/data" >"$out/save.json"
python3 - "$out/save.json" <<'PY'
import json, re, sys
player = json.load(open(sys.argv[1]))["playerData"]
assert re.fullmatch(r"User[1-9]\d\d4", player["name"]), player
assert player["initialized"] and player["openedPopup"], player
PY
echo "home play ok"
