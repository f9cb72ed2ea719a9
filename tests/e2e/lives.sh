#!/usr/bin/env bash
# Lives through the save, with the device clock pinned for every run: a new player has the maximum;
# a lost level costs one life at the next scene start and the next life comes one refill period
# after that; at no lives the out-of-lives popup opens by itself in the game scene, where the
# refill takes its price and brings back every life, a watched video one life and a skipped one
# none; infinite lives granted through the item ledger keep the count through a lost level and
# end on time.
set -euo pipefail
knotrush=$1
root=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

read -r max period cost < <(python3 - "$root/assets" <<'PY'
import json, sys
setting = json.load(open(f"{sys.argv[1]}/settings/setting.json"))
prices = json.load(open(f"{sys.argv[1]}/settings/priceList.json"))
print(setting["maxHealth"], setting["healthRewardDuration"], prices["lifeRefillCost"])
PY
)

# field DATA_DIR NAME: one field of the stored save.
field() {
  python3 "$root/tests/e2e/read_save.py" "$1" | python3 -c 'import json, sys; print(json.dumps(json.load(sys.stdin)[sys.argv[1]]))' "$2"
}
# seed DATA_DIR NAME=JSON...: changes fields of the stored save, as an earlier session left it.
seed() { python3 "$root/tests/e2e/seed_save.py" "$@"; }
# at SECONDS: the UTC time that many seconds after the first run's start.
at() { python3 -c 'import datetime, sys; t = datetime.datetime(2026, 1, 1) + datetime.timedelta(seconds=int(sys.argv[1])); print(t.strftime("%Y-%m-%dT%H:%M:%SZ"))' "$1"; }
# game-clock SECONDS: a stored binary date for that moment (the game clock runs at UTC-5).
clock_at() {
  python3 -c 'import datetime, sys; t = datetime.datetime(2026, 1, 1) + datetime.timedelta(hours=-5, seconds=int(sys.argv[1])); print((t - datetime.datetime(1, 1, 1)) // datetime.timedelta(microseconds=1) * 10)' "$1"
}
ticks() { python3 -c 'import json, sys; print(int(json.loads(sys.argv[1])) & ((1 << 62) - 1))' "$1"; }
# near WHAT TICKS SECONDS: a stored date within a second after that moment (a run takes a few
# frames to reach the game scene).
near() {
  python3 -c 'import sys; d = (int(sys.argv[2]) - int(sys.argv[3])) / 1e7; sys.exit(0 if 0 <= d <= 1 else 1)' "$1" "$2" "$(clock_at "$3")" \
    || { echo "$1: $(($2 - $(clock_at "$3")))  ticks off"; exit 1; }
}
expect() { # what value expected
  [ "$2" = "$3" ] || { echo "$1: $2, expected $3"; exit 1; }
}
echo '{"home_enabled": false}' >"$out/remote.json"
run() { # data dir, seconds since the first start, knotrush arguments
  local dir=$1 t=$2
  shift 2
  "$knotrush" --headless --clock "$(at "$t")" --data-dir "$dir" --remote-config "$out/remote.json" "$@" \
    >"$out/line" 2>"$out/err" || { echo "exit code $? for $*"; cat "$out/line" "$out/err"; exit 1; }
}
lose() { # data dir, seconds: the bot loses level 10 and tries again
  run "$1" "$2" --autoplay --autoplay-strategy worst
  grep -Eq "^level 10: lost" "$out/line" || { echo "the bot did not lose: $(cat "$out/line")"; exit 1; }
}

# A new player starts with the maximum.
d=$out/player
run "$d" 0 --frames 5
expect "a new player's lives" "$(field "$d" currentHealth)" "$max"
seed "$d" level=10 lastPlayedLevelCount=9

# A lost level costs its life at the next scene start; the refill clock starts then.
lose "$d" 60
expect "lives right after the loss" "$(field "$d" currentHealth)" "$max"
expect "the loss is pending" "$(field "$d" healthUsed)" true
run "$d" 600 --frames 5
expect "lives at the next start" "$(field "$d" currentHealth)" $((max - 1))
expect "the pending life is charged" "$(field "$d" healthUsed)" false
near "the refill clock starts at the charge" "$(ticks "$(field "$d" lastHealthRewardedDate)")" 600
run "$d" $((600 + period - 5)) --frames 5
expect "lives a moment before the period is over" "$(field "$d" currentHealth)" $((max - 1))
run "$d" $((600 + period + 2)) --frames 5
expect "lives a period after the charge" "$(field "$d" currentHealth)" "$max"

# No lives: the popup opens by itself. Its panel sits in the middle of the 540 x 960 screen: the
# refill button 170 px and the one-more-life button 66 px above the panel's lower edge (y 780).
refill='[{"frame": 60, "action": "tap", "x": 270, "y": 610}]'
video='[{"frame": 60, "action": "tap", "x": 270, "y": 714}]'
echo "$refill" >"$out/refill.json"
echo "$video" >"$out/video.json"
last_life() { # data dir, coins, seconds: the last life goes at the next start, then
  seed "$1" currentHealth=1 healthUsed=true "money=$2" "lastHealthRewardedDate=\"$(clock_at "$3")\""
}
last_life "$d" "$cost" 7200
run "$d" 7200 --frames 50 --screenshot "$out/popup.png"
expect "lives at the start with the popup" "$(field "$d" currentHealth)" 0
python3 - "$root/tests/e2e" "$out/popup.png" <<'PY' || { echo "no out-of-lives popup on the screen"; exit 1; }
import sys
sys.path.insert(0, sys.argv[1])
from png_pixels import read_png
w, h, rows = read_png(sys.argv[2])
# The green refill button in the middle of the screen.
r, g, b, _ = rows[610 * h // 960][270 * w // 540]
sys.exit(0 if g > 150 and g > r + 40 and g > b + 40 else 1)
PY
run "$d" 7300 --frames 90 --script "$out/refill.json"
expect "coins after the refill" "$(field "$d" money)" 0
expect "lives after the refill" "$(field "$d" currentHealth)" "$max"

for answer in watched skipped; do
  last_life "$d" 0 7400
  run "$d" 7400 --frames 240 --script "$out/video.json" --rewarded-ad "$answer" --ad-load-seconds 0
  want=0
  [ "$answer" = watched ] && want=1
  expect "lives after a $answer video" "$(field "$d" currentHealth)" "$want"
done

# Infinite lives through the ledger: a grant left pending by a reward popup is granted at the next
# scene start (30 minutes); a level lost under them costs nothing, and once they are over it does.
i=$out/infinite
run "$i" 0 --frames 5
seed "$i" level=10 lastPlayedLevelCount=9 'tempItemData=[0,0,0,30,0,0,0,0,0,0]'
lose "$i" 60
near "infinite lives end 30 minutes after the grant" "$(ticks "$(field "$i" infiniteHealthFinishDate)")" $((60 + 1800))
lose "$i" 600
expect "lives under infinite lives" "$(field "$i" currentHealth)" "$max"
run "$i" 1800 --frames 5
expect "lives a minute before the end" "$(field "$i" currentHealth)" "$max"
expect "nothing pending" "$(field "$i" healthUsed)" false
lose "$i" $((60 + 1800 + 5))
run "$i" $((60 + 1800 + 60)) --frames 5
expect "a loss after the end costs its life" "$(field "$i" currentHealth)" $((max - 1))
echo "lives ok"
