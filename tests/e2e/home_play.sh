#!/usr/bin/env bash
# The home screen's play button (a stand-in until the home screen is built) takes the player into
# the game scene: a tap on it, through the scripted pointer, loads the game scene.
set -euo pipefail
knotrush=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

echo '{"home_enabled": true, "first_home_open_level": 0}' >"$out/remote.json"
# The play button sits 120 px below the middle of the 540 x 960 screen.
echo '[{"frame": 20, "action": "tap", "x": 270, "y": 600}]' >"$out/tap.json"
"$knotrush" --headless --frames 40 --data-dir "$out/data" --remote-config "$out/remote.json" \
  --script "$out/tap.json" --log >"$out/log" 2>&1
grep -q "HomeInstaller: scene 'home' installed" "$out/log" || { echo "the home scene did not open"; cat "$out/log"; exit 1; }
grep -q "MainInstaller: scene 'game' installed" "$out/log" || { echo "the play button did not open the game scene"; cat "$out/log"; exit 1; }
echo "home play ok"
