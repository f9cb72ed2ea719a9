#!/usr/bin/env bash
# Analytics along a player's road, several processes on one save: a won level, a power-up, a lost
# level with a bought continue, a watched rewarded video and a purchase through the local store.
# The publisher's spool and analytics.jsonl hold the reports of each step, in order; the logging
# back end prints the same operations as lines and reports nothing outward.
set -euo pipefail
knotrush=$1
root=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
d=$out/data
# A fixed day, and no live event: the road is the same whatever the date.
echo '{"game_event_list08": "-1"}' >"$out/none.json"
at=(--clock 2026-03-02T15:00:00Z --remote-config "$out/none.json")
seed=$root/tests/e2e/seed_save.py
# The spool's event types (or transactions as "Money <amount> <source>") from line N on.
reports() {
  python3 - "$d/walrus-spool.jsonl" "$1" <<'PY'
import json, sys
for line in open(sys.argv[1]).readlines()[int(sys.argv[2]):]:
    r = json.loads(line)
    if r["path"] == "/v3/transaction":
        print("Money", r["amount"], r["source"]) if r["type"] == "Money" else print("IAP", r["product"])
    else:
        extra = {**r["stringVals"], **r["intVals"]}
        print(" ".join([r["type"], str(r["level"])] + [f"{k}={v}" for k, v in extra.items()]))
PY
}
lines() { [ -f "$d/walrus-spool.jsonl" ] && wc -l <"$d/walrus-spool.jsonl" || echo 0; }
expect() { # name, expected text, got text
  [ "$2" = "$3" ] || { printf '%s: expected\n%s\ngot\n%s\n' "$1" "$2" "$3"; exit 1; }
}

# 1. A fresh save wins its first level.
"$knotrush" --headless --autoplay --data-dir "$d" "${at[@]}" >"$out/line" 2>/dev/null
expect "first level" "Money 100 StartedMoney
level_started 1 money=100
level_completed 1 money_spent=0
try_to_pass 1 try_count=1
Money 25 LevelEndReward" "$(reports 0)"

# 2. At level 12 with coins, the bot claims the power-up gifts and uses the hammer.
python3 "$seed" "$d" level=12 money=1000
n=$(lines)
"$knotrush" --headless --autoplay --autoplay-powerup hammer --data-dir "$d" "${at[@]}" >"$out/line" 2>/dev/null
grep -q "using the Hammer" "$out/line" || { echo "no hammer: $(cat "$out/line")"; exit 1; }
got=$(reports "$n" | grep -v "^Money 0 ")
expect "hammer" "booster_purchased 12 type=BonusSlot
booster_purchased 12 type=Hammer
booster_purchased 12 type=BonusModule
level_started 12 money=1000
booster_used 12 booster_type=Hammer
level_completed 12 money_spent=0
try_to_pass 12 try_count=1" "$got"

# 3. Level 10 lost, a continue bought, lost again and given up. The level's own reports name the
# level played; the rest the save's level (13).
n=$(lines)
"$knotrush" --headless --autoplay --autoplay-strategy worst --autoplay-continue --level 10 --data-dir "$d" \
  "${at[@]}" >"$out/line" 2>/dev/null
expect "continue" "level_started 10 money=1050
level_failed 10 fail_type=OutOfSlots health=5
keep_playing_clicked 13
Money -250 OutOfSlots
keep_playing_purchased 13 giveUpTryCount=0 eventType=Empty
level_failed 10 fail_type=OutOfSlots health=5
giveup_clicked 13" "$(reports "$n")"
# Level 10 starting is an app-analytics milestone.
grep -qx '{"service":"app","event":"level_completed_10","params":{},"kinds":{}}' "$d/analytics.jsonl" ||
  { echo "no level milestone"; cat "$d/analytics.jsonl"; exit 1; }

# 4. A won level's reward through a watched video (the bot plays on into the next level); the
# report carries the save's level, already the next one.
echo '{"first_rw_claim_level": 0, "game_event_list08": "-1"}' >"$out/video.json"
n=$(lines)
"$knotrush" --headless --autoplay --autoplay-levels 2 --autoplay-reward rewarded --rewarded-ad watched \
  --ad-load-seconds 0 --remote-config "$out/video.json" --clock 2026-03-02T15:10:00Z --data-dir "$d" \
  >"$out/line" 2>/dev/null
reports "$n" | grep -qx "rw_claim_3x 14 result=Finished" || { echo "no rewarded result"; reports "$n"; exit 1; }
grep -qx '{"service":"app","event":"watch_rewarded","params":{},"kinds":{}}' "$d/analytics.jsonl" ||
  { echo "no watched video in app analytics"; cat "$d/analytics.jsonl"; exit 1; }

# 5. A coin pack bought in the home screen's shop: the attribution revenue, then the publisher's
# report and the app-analytics purchase, and the spooled transaction. (The bot closed the
# profile popup of the first home visit in step 4.)
echo '{"home_enabled": true, "first_home_open_level": 0, "game_event_list08": "-1"}' >"$out/home.json"
echo '[{"frame": 100, "action": "tap", "x": 488, "y": 140}, {"frame": 140, "action": "tap", "x": 122, "y": 766}]' \
  >"$out/shop.taps"
echo '{"outcomes": ["complete"], "answerFrames": 5}' >"$out/shop.store"
n=$(lines)
: >"$d/analytics.jsonl"
"$knotrush" --headless --frames 300 --data-dir "$d" --remote-config "$out/home.json" --clock 2026-03-02T15:20:00Z \
  --script "$out/shop.taps" \
  --store-script "$out/shop.store" >/dev/null 2>&1
got=$(reports "$n" | grep -E "^(iap_|IAP|shop_clicked)")
expect "purchase" "shop_clicked 15
iap_started 15 id=knot_coin1
IAP knot_coin1
iap_purchase 15 id=knot_coin1" "$got"
python3 - "$d/analytics.jsonl" <<'PY' || { echo "purchase: wrong app-analytics or attribution reports"; cat "$d/analytics.jsonl"; exit 1; }
import json, sys
r = [json.loads(l) for l in open(sys.argv[1]) if '"purchase"' in l or '"attribution"' in l]
assert [x["service"] for x in r] == ["attribution", "app"], r
assert r[0]["event"] == "gk6tyz" and r[0]["params"] == {"revenue": 1.99, "currency": "USD"}, r[0]
assert r[1]["params"]["item_id"] == "knot_coin1" and r[1]["params"]["value"] == 1.99, r[1]
assert r[1]["kinds"] == {"currency": "text", "transaction_id": "text", "value": "double", "item_id": "text"}
PY

# 6. The same lost level with the logging back end alone: the same operations as log lines, and
# nothing in the spool.
n=$(lines)
"$knotrush" --headless --autoplay --autoplay-strategy worst --autoplay-continue --level 10 --data-dir "$d" \
  "${at[@]}" --analytics log --log >"$out/line" 2>"$out/log"
[ "$(lines)" -eq "$n" ] || { echo "the logging back end reported outward"; exit 1; }
got=$(grep -E "^\[info\] (LevelStarted|LevelFail|ClickKeepPlaying|KeepPlaying|MoneyUpdate|GiveUp)" "$out/log" |
  sed 's/^\[info\] //; s/ Time :[0-9.e-]*$//')
expect "logging back end" "LevelStarted Level :10 Scene :Level 10 Money :2050
LevelFail Level :10 SceneName :Level 10 Health :5
ClickKeepPlaying Level :15
MoneyUpdate Money :1800 Amount :-250 Source :OutOfSlots
KeepPlayingPurchased Level :15 giveUpTryCount: 0 eventType: Empty
LevelFail Level :10 SceneName :Level 10 Health :5
GiveUp Level :15" "$got"
echo "the road's reports are in the spool and analytics.jsonl, and in the log"
