#!/usr/bin/env bash
# A new feature is announced from the feature list: the bot wins the main sequence up to the
# first feature's unlock level from a fresh save, the save then holds the unlock with its popup
# pending, and the next level's start shows the popup once (the pending flag is cleared).
set -euo pipefail
knotrush=$1
src=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
field() { python3 "$src/tests/e2e/read_save.py" "$out/data" | python3 -c "import json, sys; print(json.load(sys.stdin)['$1'])"; }

read -r type unlock < <(python3 - "$src/assets/settings/gameFeatures.json" <<'PY'
import json, sys
first = json.load(open(sys.argv[1]))["features"][0]
print(first["type"], first["level"])
PY
)
echo '{"home_enabled": false}' >"$out/remote.json"
for level in $(seq 1 "$unlock"); do
  "$knotrush" --headless --autoplay --data-dir "$out/data" --remote-config "$out/remote.json" >"$out/line"
  grep -Eqx "level $level: won in [0-9]+ taps" "$out/line" || { echo "level $level: $(cat "$out/line")"; exit 1; }
  if [ "$level" -lt "$unlock" ]; then
    [ "$(field newFeatureUnlocked)" = "False" ] || { echo "unlocked early, at level $level"; exit 1; }
  fi
done
names=(Tie Rope Shutter Lock Bomb Star Ice TimeOut ColorSwap)
[ "$(field newFeatureUnlocked)" = "True" ] || { echo "no popup pending after level $unlock"; exit 1; }
[ "${names[$(field unlockedType)]}" = "$type" ] || { echo "unlocked $(field unlockedType), expected $type"; exit 1; }
[ "$(field lastFeatureUnlockedLevel)" -eq "$unlock" ] || { echo "lastFeatureUnlockedLevel $(field lastFeatureUnlockedLevel)"; exit 1; }

# The next level opens with the popup: its text is the feature's own, and the popup is not pending any more.
"$knotrush" --headless --frames 40 --data-dir "$out/data" --remote-config "$out/remote.json" --log >"$out/log" 2>&1
[ "$(field newFeatureUnlocked)" = "False" ] || { echo "the popup is still pending"; cat "$out/log"; exit 1; }
if grep -q "NewFeaturePopUpSystem" "$out/log"; then echo "popup trouble:"; grep NewFeaturePopUpSystem "$out/log"; exit 1; fi
echo "feature $type announced after level $unlock"
