#!/usr/bin/env bash
# The bot uses each power-up through its HUD button, by pointer taps, and wins: on a save past
# every unlock level it claims the unlock gifts from their panels, presses the button (the hammer
# then strikes the top panel) and plays on. The saved stock holds every gift less the one unit used.
set -euo pipefail
knotrush=$1
root=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
echo '{"home_enabled": false}' >"$out/remote.json"
level=12 # the player's level; the level played is the save's next one

gift=$(python3 -c 'import json, sys; d = json.load(open(sys.argv[1])); print(d["hammer"]["initAmount"])' \
  "$root/assets/settings/powerUpDataList.json")

for p in hammer:Hammer:1 slot:BonusSlot:0 box:BonusModule:2; do
  IFS=: read -r option name type <<<"$p"
  dir="$out/$option"
  "$knotrush" --headless --frames 3 --data-dir "$dir" >/dev/null
  python3 - "$dir/preferences.db" "$level" <<'PY'
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
save = json.loads(db.execute("SELECT value FROM preferences WHERE key = 'Save'").fetchone()[0])
save["level"] = int(sys.argv[2])  # every power-up is reached, none offered yet
db.execute("UPDATE preferences SET value = ? WHERE key = 'Save'", (json.dumps(save),))
db.commit()
PY
  "$knotrush" --headless --autoplay --autoplay-powerup "$option" --data-dir "$dir" \
    --remote-config "$out/remote.json" >"$out/line" 2>"$out/err" || { echo "$option: exit code $?"; cat "$out/line" "$out/err"; exit 1; }
  grep -Eqx "level [0-9]+: won in [0-9]+ taps using the $name" "$out/line" \
    || { echo "$option: $(cat "$out/line")"; cat "$out/err"; exit 1; }
  stock=$(python3 "$root/tests/e2e/read_save.py" "$dir" | python3 -c '
import json, sys
d = json.load(sys.stdin)
stock = dict(zip(d["powerUpData"]["typeList"], d["powerUpData"]["amountList"]))
print(sorted(d["unlockedPowerUps"]), [stock.get(t, 0) for t in range(3)])')
  expected=$(python3 -c "import sys; g, t = int(sys.argv[1]), int(sys.argv[2]); print([0, 1, 2], [g - (i == t) for i in range(3)])" "$gift" "$type")
  [ "$stock" = "$expected" ] || { echo "$option: offered and stock $stock, expected $expected"; exit 1; }
done
echo "the bot used every power-up through its button and won"
