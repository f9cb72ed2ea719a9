#!/usr/bin/env bash
# The debug options driven headless by --debug-script, in one process: a save imported from a
# support mail (a real block, made by another player's game through "Contact Us") and the game
# reloaded on it; the game clock moved a day at a time across the test event's window (it is
# switched on in a scratch copy of the assets): the event opens on Tuesday and is finished on
# Wednesday; then coins and lives set (after the clock, which refills lives), a coin pack granted
# once through the local store, and a level jumped. The save at the end is the imported one with every change on top.
set -euo pipefail
knotrush=$1
src=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
field() { python3 "$src/tests/e2e/read_save.py" "$1" | python3 -c "import json, sys; print(json.load(sys.stdin)$2)"; }
coins=$(python3 - "$src/assets/settings/iapProductData.json" <<'PY'
import json, sys
rows = json.load(open(sys.argv[1]))["products"]
print(next(r for r in rows if r["id"] == "knot_coin1")["itemList"][0]["amount"])
PY
)
cp -r "$src/assets" "$out/assets"
python3 "$src/tests/e2e/switch_on_event.py" "$out/assets" events/testEvent.json
echo '{"home_enabled": true, "first_home_open_level": 0}' >"$out/remote.json"
# Monday 12:00 on the game clock (UTC-5): the day before the test event's window.
monday=2026-03-02T17:00:00Z

# The other player: marks their save (a win streak of 7, 33 meta screws), then sends the support
# mail from the settings popup; a stand-in mail handler keeps the link.
mkdir -p "$out/bin"
cat >"$out/bin/xdg-open" <<'EOF'
#!/bin/sh
printf '%s' "$1" >"$XDG_OPEN_LOG"
EOF
chmod +x "$out/bin/xdg-open"
cat >"$out/mark.json" <<'EOF'
[{"frame": 5, "option": "WinCount", "value": 7}, {"frame": 6, "option": "MetaScrew", "value": 33}]
EOF
echo '[{"frame": 20, "action": "tap", "x": 488, "y": 52}, {"frame": 45, "action": "tap", "x": 270, "y": 660}]' \
  >"$out/tap.json"
XDG_OPEN_LOG="$out/link" PATH="$out/bin:$PATH" "$knotrush" --headless --frames 70 --data-dir "$out/other" \
  --remote-config "$out/remote.json" --clock "$monday" --script "$out/tap.json" --debug-script "$out/mark.json" \
  >"$out/log" 2>&1 || { echo "the other player's run failed"; cat "$out/log"; exit 1; }
[ -s "$out/link" ] || { echo "no support mail"; cat "$out/log"; exit 1; }

# The tester's script: the mail's block pasted into MailData and imported first.
python3 - "$out/link" "$out/script.json" <<'PY'
import json, sys, urllib.parse
link = open(sys.argv[1]).read()
params = dict(p.split("=", 1) for p in link.split("?", 1)[1].split("&"))
body = urllib.parse.unquote(params["body"])
block = body[body.index('{"GameData"'):body.rindex("}") + 1]
script = [
    {"frame": 5, "option": "MailData", "value": block},
    {"frame": 6, "option": "SetMailData"},
    {"frame": 40, "option": "Add1Day"},
    {"frame": 41, "option": "ResetScene"},
    {"frame": 80, "option": "Add1Day"},
    {"frame": 81, "option": "ResetScene"},
    {"frame": 120, "option": "Money", "value": 500},
    {"frame": 121, "option": "Health", "value": 2},
    {"frame": 122, "option": "IAPID", "value": "knot_coin1"},
    {"frame": 123, "option": "BuyIAP"},
    {"frame": 124, "option": "LevelIndex", "value": 12},
    {"frame": 125, "option": "SaveLevel"},
]
json.dump(script, open(sys.argv[2], "w"))
PY
"$knotrush" --headless --frames 150 --assets-dir "$out/assets" --data-dir "$out/tester" --remote-config "$out/remote.json" \
  --clock "$monday" --debug-script "$out/script.json" --log >"$out/log" 2>&1 \
  || { echo "exit code $?"; cat "$out/log"; exit 1; }
fail() { echo "$1"; grep -E "DebugOptions|DebugConsole|TestEventSystem|IAPManager|LocalStore|Scene" "$out/log" | head -60; exit 1; }

# The import: the other player's save, and the game reloaded on it (nothing saved over it).
grep -q "DebugOptions: the mail's save is written; the scene starts again" "$out/log" || fail "no import"
[ "$(field "$out/tester" '["winStreakData"]["winCount"]')" = 7 ] || fail "the imported win streak is gone"
[ "$(field "$out/tester" '["metaScrewAmount"]')" = 33 ] || fail "the imported meta screws are gone"
# Coins set, then the coin pack on top, granted once and recorded by the store.
[ "$(field "$out/tester" '["money"]')" -eq $((500 + coins)) ] || fail "money $(field "$out/tester" '["money"]'), not 500 + $coins"
[ "$(field "$out/tester" '["storePurchases"][0]["granted"]')" = True ] || fail "the grant is not in the store record"
[ "$(field "$out/tester" '["storePurchases"].__len__()')" = 1 ] || fail "more than one store record"
[ "$(field "$out/tester" '["currentHealth"]')" = 2 ] || fail "lives $(field "$out/tester" '["currentHealth"]'), not 2"
# The level jumped, the last played count with it.
[ "$(field "$out/tester" '["level"]')" = 12 ] || fail "level $(field "$out/tester" '["level"]'), not 12"
[ "$(field "$out/tester" '["lastPlayedLevelCount"]')" = 11 ] || fail "lastPlayedLevelCount not 11"
# The clock across the window: Monday nothing, Tuesday opens, Wednesday finished.
grep "TestEventSystem: events/testEvent.json is" "$out/log" | sed 's/.*is //' | tr '\n' ' ' >"$out/statuses"
statuses=$(cat "$out/statuses")
case "$statuses" in
  "Closed Closed Ready Finished ") ;;
  *) fail "the test event went through: $statuses" ;;
esac
grep -q "GameEventIconPlacementSystem: events/testEvent.json's icon placed in Left" "$out/log" || fail "no icon"
python3 "$src/tests/e2e/read_save.py" "$out/tester" testEventData | grep -q "'isStarted': True" || fail "not started"
echo "debug script ok"
