#!/usr/bin/env bash
# The coins of a level move through the save: a win pays the price list's reward of the level
# (plain, or multiplied by the needle after a watched rewarded video, never more after a skipped
# one or without a video), and a paid continue after a loss takes its price while the level
# goes on.
set -euo pipefail
knotrush=$1
root=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
save() { python3 "$root/tests/e2e/read_save.py" "$1"; }
money() { save "$1" | python3 -c 'import json, sys; print(json.load(sys.stdin)["money"])'; }

# What the assets say: the starting coins, level 1's reward and the dial's multipliers.
read -r start reward multipliers < <(python3 - "$root/assets" <<'PY'
import json, sys
assets = sys.argv[1]
prices = json.load(open(f"{assets}/settings/priceList.json"))
reward = prices["levelEndReward"]
if prices["progressionModel"]:
    reward = int(prices["levelEndRewardModel"]["valueForLevel"][0])  # winning level 1 asks for level 1
panel = json.load(open(f"{assets}/scenes/game.json"))  # the success screen is in the game scene
found = []
def walk(o):
    for p in o.get("providers", []):
        if p["type"] == "RewardNeedleProvider":
            found.extend(m["value"] for m in p["intervalModules"])
    for c in o.get("children", []):
        walk(c)
for o in panel["objects"]:
    walk(o)
print(prices["initialMoney"], reward, ",".join(str(v) for v in found))
PY
)

run() { # data dir, then knotrush arguments
  local dir=$1
  shift
  "$knotrush" --headless --autoplay --data-dir "$dir" "$@" >"$out/line" 2>"$out/err" \
    || { echo "exit code $? for $*"; cat "$out/line" "$out/err"; exit 1; }
}

# A fresh save: the bot wins level 1 and takes the plain reward.
run "$out/plain"
grep -Eqx "level 1: won in [0-9]+ taps" "$out/line" || { echo "plain: $(cat "$out/line")"; exit 1; }
[ "$(money "$out/plain")" -eq $((start + reward)) ] || { echo "plain: money $(money "$out/plain"), expected $((start + reward))"; exit 1; }

# The rewarded button from level 1 on: a watched video pays the reward times the needle's value.
echo '{"first_rw_claim_level": 0}' >"$out/rw.json"
run "$out/watched" --remote-config "$out/rw.json" --autoplay-reward rewarded --rewarded-ad watched
got=$(($(money "$out/watched") - start))
python3 - "$got" "$reward" "$multipliers" <<'PY' || { echo "watched: $got coins is no multiplied reward of $reward"; exit 1; }
import math, struct, sys
got, reward = int(sys.argv[1]), int(sys.argv[2])
f32 = lambda x: struct.unpack("f", struct.pack("f", x))[0]
paid = {math.ceil(f32(f32(float(m)) * reward)) for m in sys.argv[3].split(",")}
sys.exit(0 if got in paid and got > reward else 1)
PY

# A skipped video, or none at all, grants nothing extra: the bot falls back to the plain reward.
for answer in skipped none; do
  run "$out/$answer" --remote-config "$out/rw.json" --autoplay-reward rewarded --rewarded-ad "$answer"
  [ "$(money "$out/$answer")" -eq $((start + reward)) ] \
    || { echo "$answer: money $(money "$out/$answer"), expected $((start + reward))"; exit 1; }
done

# A loss at level 10 with a continue priced 60 by the remote price list: the bot pays for it and
# plays on. The save comes from the plain run, moved on to level 10 by hand.
cp -r "$out/plain" "$out/continue"
python3 - "$out/continue/preferences.db" <<'PY'
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
save = json.loads(db.execute("SELECT value FROM preferences WHERE key = 'Save'").fetchone()[0])
save.update(level=10, lastPlayedLevelCount=9)
db.execute("UPDATE preferences SET value = ? WHERE key = 'Save'", (json.dumps(save),))
db.commit()
PY
python3 -c 'import json; print(json.dumps({"home_enabled": False, "price_list_130": json.dumps({"levelContinueCost": [60]})}))' \
  >"$out/continue.json"
before=$(money "$out/continue")
run "$out/continue" --remote-config "$out/continue.json" --autoplay-strategy worst --autoplay-continue
grep -Eqx "level 10: lost \(OutOfSlots\) after [0-9]+ taps with a continue" "$out/line" \
  || { echo "continue: $(cat "$out/line")"; exit 1; }
[ "$(money "$out/continue")" -eq $((before - 60)) ] \
  || { echo "continue: money $(money "$out/continue"), expected $((before - 60))"; exit 1; }
echo "level coins ok"
