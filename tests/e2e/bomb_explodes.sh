#!/usr/bin/env bash
# Level 53 brings in bombs: its bomb counts 5 moves. Five scripted taps on other screws let it go
# off; the level fails once, with BombExploded, a second later, and the fail panel says so.
set -euo pipefail
knotrush=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
echo '{"home_enabled": false}' >"$out/remote.json"
# r1, r2, r3 (the red box), b1 (a holding slot), g2 (the green box): the bomb's screw g1 stays.
cat >"$out/taps.json" <<'JSON'
[{"frame": 60, "action": "tap", "x": 153, "y": 384},
 {"frame": 100, "action": "tap", "x": 387, "y": 384},
 {"frame": 140, "action": "tap", "x": 329, "y": 448},
 {"frame": 180, "action": "tap", "x": 211, "y": 448},
 {"frame": 220, "action": "tap", "x": 125, "y": 588}]
JSON
"$knotrush" --headless --level 53 --script "$out/taps.json" --frames 400 --log --remote-config "$out/remote.json" \
  --data-dir "$out/save" --screenshot "$out/end.png" >"$out/log" 2>&1 || { echo "exit code $?"; tail "$out/log"; exit 1; }
fails=$(grep -c "LevelSystem: the level failed" "$out/log" || true)
[ "$fails" -eq 1 ] || { echo "$fails fails seen, expected one"; grep "failed" "$out/log"; exit 1; }
grep -q "LevelSystem: the level failed (BombExploded)" "$out/log" || { echo "not a bomb fail"; grep "failed" "$out/log"; exit 1; }
[ "$(head -c 8 "$out/end.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || { echo "no picture"; exit 1; }

# Four taps leave the bomb at one: no fail.
python3 -c "import json,sys; t=json.load(open(sys.argv[1])); json.dump(t[:4], open(sys.argv[2], 'w'))" \
  "$out/taps.json" "$out/four.json"
"$knotrush" --headless --level 53 --script "$out/four.json" --frames 400 --log --remote-config "$out/remote.json" \
  --data-dir "$out/save2" >"$out/log" 2>&1 || { echo "exit code $?"; exit 1; }
if grep -q "the level failed" "$out/log"; then echo "four moves failed the level"; exit 1; fi
echo "bomb explodes ok"
