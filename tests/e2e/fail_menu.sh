#!/usr/bin/env bash
# Without the home screen the bot plays levels 1 to 12 from a fresh save, each through the success
# screen; then it loses level 13 through the fail menu: a continue bought for coins, and after the
# next loss give up, which ends the level for another try. The save shows the level, the coins
# and the life at each step. With the home screen on, giving up offers the try-again popup.
set -euo pipefail
knotrush=$1
root=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
field() { python3 "$root/tests/e2e/read_save.py" "$1" "$2"; }
run() { # data dir, then knotrush arguments
  local dir=$1
  shift
  "$knotrush" --headless --autoplay --data-dir "$dir" "$@" >"$out/lines" 2>"$out/err" \
    || { echo "exit code $? for $*"; cat "$out/lines" "$out/err"; exit 1; }
}

# The starting coins and the rewards of levels 1 to 12, as the price list gives them.
want=$(python3 - "$root/assets" <<'PY'
import json, sys
prices = json.load(open(f"{sys.argv[1]}/settings/priceList.json"))
def reward(level):
    if prices["progressionModel"]:
        table = prices["levelEndRewardModel"]["valueForLevel"]
        return int(table[min(level, len(table)) - 1])  # past the table, its last value
    return prices["levelEndReward"]
print(prices["initialMoney"] + sum(reward(n) for n in range(1, 13)))
PY
)

echo '{"home_enabled": false}' >"$out/off.json"
run "$out/save" --remote-config "$out/off.json" --autoplay-levels 12
for n in $(seq 1 12); do
  grep -Eqx "level $n: won in [0-9]+ taps" "$out/lines" || { echo "level $n:"; cat "$out/lines"; exit 1; }
done
[ "$(wc -l <"$out/lines")" -eq 12 ] || { echo "not twelve lines"; cat "$out/lines"; exit 1; }
[ "$(field "$out/save" level)" -eq 13 ] || { echo "level $(field "$out/save" level) after 12 wins"; exit 1; }
[ "$(field "$out/save" money)" -eq "$want" ] || { echo "money $(field "$out/save" money), expected $want"; exit 1; }
[ "$(field "$out/save" currentHealth)" -eq 5 ] || { echo "wins cost a life"; exit 1; }
cp -r "$out/save" "$out/home"

# A scripted loss: the worst taps lose level 13; one continue at the remote price of 60, then give up.
python3 -c 'import json; print(json.dumps({"home_enabled": False, "price_list_130": json.dumps({"levelContinueCost": [60, 90]})}))' \
  >"$out/continue.json"
run "$out/save" --remote-config "$out/continue.json" --autoplay-strategy worst --autoplay-continue
grep -Eqx "level 13: lost \(OutOfSlots\) after [0-9]+ taps with a continue" "$out/lines" \
  || { echo "continue: $(cat "$out/lines")"; exit 1; }
[ "$(field "$out/save" level)" -eq 13 ] || { echo "a loss moved the level"; exit 1; }
[ "$(field "$out/save" money)" -eq $((want - 60)) ] || { echo "money $(field "$out/save" money), expected $((want - 60))"; exit 1; }
[ "$(field "$out/save" healthUsed)" = True ] || { echo "the given-up level holds no life"; exit 1; }
# The next start of the level charges that life; level 13 is played again.
set +e
"$knotrush" --headless --autoplay --frames 2 --data-dir "$out/save" --remote-config "$out/off.json" >"$out/lines" 2>/dev/null
set -e
grep -Eqx "level 13: unfinished after 0 taps" "$out/lines" || { echo "try again: $(cat "$out/lines")"; exit 1; }
[ "$(field "$out/save" currentHealth)" -eq 4 ] || { echo "lives $(field "$out/save" currentHealth), expected 4"; exit 1; }
[ "$(field "$out/save" money)" -eq $((want - 60)) ] || { echo "coins moved on the retry"; exit 1; }

# With the home screen and lives to spare, giving up opens the try-again popup; the bot restarts.
echo '{"home_enabled": true}' >"$out/on.json"
run "$out/home" --remote-config "$out/on.json" --autoplay-strategy worst --log
grep -Eqx "level 13: lost \(OutOfSlots\) after [0-9]+ taps" "$out/lines" || { echo "home: $(cat "$out/lines")"; exit 1; }
[ "$(field "$out/home" money)" -eq "$want" ] || { echo "giving up cost coins"; exit 1; }
echo "fail menu ok"
