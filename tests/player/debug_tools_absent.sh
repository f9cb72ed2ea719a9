#!/usr/bin/env bash
# The player's build has no debug panel, no option entry, no debug keys and no demo or test
# behaviours: `--debug-script` and `--scene demo` are refused like `--scene gallery`; five corner taps in the right order, with a developer file that
# names an entry code, open nothing; and the installed game holds none of their code (the
# texts their log lines and the panel use are not in it, nor the panel's library; the group
# lists still name the corner-tap system's empty slot).
# Arguments: <knotrush path> <source dir>.
set -euo pipefail
knotrush=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
echo '[{"frame": 1, "option": "Money", "value": 1}]' >"$out/script.json"
set +e
"$knotrush" --headless --debug-script "$out/script.json" --frames 1 --data-dir "$out/refused" >/dev/null 2>"$out/err"
rc=$?
set -e
[ "$rc" -ne 0 ] || { echo "the player's build took a debug script"; exit 1; }
head -n 1 "$out/err" | grep -q "debug tool" || { echo "the refusal does not name the debug tools:"; cat "$out/err"; exit 1; }
[ ! -e "$out/refused" ] || { echo "the refused run wrote a data folder"; exit 1; }
set +e
"$knotrush" --headless --scene demo --frames 1 --data-dir "$out/refused" >/dev/null 2>"$out/err"
rc=$?
set -e
[ "$rc" -ne 0 ] || { echo "the player's build opened the demo leaderboard"; exit 1; }
head -n 1 "$out/err" | grep -q "debug tool" || { echo "the demo's refusal does not name the debug tools:"; cat "$out/err"; exit 1; }
[ ! -e "$out/refused" ] || { echo "the refused demo run wrote a data folder"; exit 1; }

mkdir -p "$out/data"
echo '{"debugEntryCode": "4321"}' >"$out/data/developer.json"
echo '{"home_enabled": true, "first_home_open_level": 0}' >"$out/remote.json"
python3 -c '
import json
taps = [(530, 200), (10, 200), (530, 200), (10, 200), (530, 200)]
print(json.dumps([{"frame": 60 + 10 * i, "action": "tap", "x": x, "y": y} for i, (x, y) in enumerate(taps)]))' >"$out/taps.json"
"$knotrush" --headless --frames 130 --data-dir "$out/data" --remote-config "$out/remote.json" --script "$out/taps.json" \
  --log >"$out/log" 2>&1 || { echo "the run failed"; cat "$out/log"; exit 1; }
if grep -q "DebugConsole" "$out/log"; then echo "the corner taps reached a debug console"; exit 1; fi

for name in "DebugConsole: " "DebugOptions: " "DebugSystem: " "Debug options" "ImGui" "DemoScript: " \
  "DemoInstaller" "PopupTest: " "ProgressBarTest: " "PoolData: " "Pool of the prefab: "; do
  if grep -a -q -- "$name" "$knotrush"; then echo "the installed game holds '$name'"; exit 1; fi
done
echo "--debug-script and --scene demo refused, corner taps open nothing, no debug console, keys, panel or demo in the game"
