#!/usr/bin/env bash
# The shop end to end on a fresh save: opened from the home screen, a coin pack bought through
# the scripted local store arrives in the save with its statistics and in the publisher's spool as
# one transaction record; failed and cancelled purchases grant nothing and give the buttons back
# (the next buy goes through); a purchase the store delivers twice is granted and spooled once;
# "Restore Purchases" in the settings of a fresh save gives back no-ads alone, spooling nothing.
set -euo pipefail
knotrush=$1
root=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
field() { python3 "$root/tests/e2e/read_save.py" "$1" | python3 -c "import json, sys; print(json.load(sys.stdin)$2)"; }
start=$(python3 -c "import json, sys; print(json.load(open(sys.argv[1]))['initialMoney'])" "$root/assets/settings/priceList.json")
echo '{"home_enabled": true, "first_home_open_level": 0}' >"$out/remote.json"
# Frame 60 closes the profile popup of a first visit, 100 opens the shop (the home menu's shop
# button), then the taps of each case: the first coin pack's buy button, or a tap that closes
# the overlay after a failure.
shop() { # name, store script, then the frames of the extra taps as "frame:x:y"
  local name=$1 script=$2
  shift 2
  local taps='{"frame": 60, "action": "tap", "x": 270, "y": 730}, {"frame": 100, "action": "tap", "x": 488, "y": 140}'
  for t in "$@"; do
    IFS=: read -r f x y <<<"$t"
    taps="$taps, {\"frame\": $f, \"action\": \"tap\", \"x\": $x, \"y\": $y}"
  done
  echo "[$taps]" >"$out/$name.taps"
  echo "$script" >"$out/$name.store"
  "$knotrush" --headless --frames 400 --data-dir "$out/$name" --remote-config "$out/remote.json" \
    --script "$out/$name.taps" --store-script "$out/$name.store" --log >"$out/$name.log" 2>&1 ||
    { echo "$name: exit code $?"; tail "$out/$name.log"; exit 1; }
}
buy=122:766
anywhere=270:900

shop bought '{"outcomes": ["complete"], "answerFrames": 5}' "140:$buy"
[ "$(field "$out/bought" '["money"]')" -eq $((start + 500)) ] || { echo "bought: money $(field "$out/bought" '["money"]')"; exit 1; }
[ "$(field "$out/bought" '["iapPurchaseData"]["purchaseCount"]')" -eq 1 ] || { echo "bought: no statistics"; exit 1; }
python3 - "$(field "$out/bought" '["iapPurchaseData"]["purchaseAmount"]')" <<'PY' || { echo "bought: wrong total"; exit 1; }
import sys
sys.exit(0 if abs(float(sys.argv[1]) - 1.99) < 1e-4 else 1)
PY
grep -q "Purchasing product asychronously: 'knot_coin1'" "$out/bought.log" || { echo "bought: not asked of the store"; exit 1; }
if grep -q "LS\.\|Payload" "$out/bought.log"; then echo "a transaction id or receipt reached the log"; exit 1; fi
# The publisher's spool holds the buy's transaction record, once, with the saved transaction id.
python3 - "$out/bought/walrus-spool.jsonl" "$(field "$out/bought" '["storePurchases"][0]["transactionID"]')" <<'PY' ||
import json, sys
records = [json.loads(line) for line in open(sys.argv[1]) if line.strip()]
buys = [r for r in records if r.get("type") == "IAP"]
ok = len(buys) == 1 and buys[0] == {"path": "/v3/transaction", "type": "IAP", "level": 1, "product": "knot_coin1",
                                    "price": 1.99, "currency": "USD", "transactionID": sys.argv[2]}
if not ok: print(buys)
sys.exit(0 if ok else 1)
PY
  { echo "bought: the spool has no single transaction record of the coin pack"; exit 1; }

# Declined, then cancelled, each overlay closed by a tap, then a buy that goes through.
shop failed '{"outcomes": ["fail:PaymentDeclined", "fail:UserCancelled", "complete"], "answerFrames": 5}' \
  "140:$buy" "170:$anywhere" "200:$buy" "230:$anywhere" "260:$buy"
grep -q "PurchaseFailureReason: PaymentDeclined" "$out/failed.log" || { echo "failed: no decline"; exit 1; }
grep -q "PurchaseFailureReason: UserCancelled" "$out/failed.log" || { echo "failed: no cancel"; exit 1; }
[ "$(field "$out/failed" '["money"]')" -eq $((start + 500)) ] || { echo "failed: money $(field "$out/failed" '["money"]'), expected only the third purchase's"; exit 1; }
[ "$(field "$out/failed" '["iapPurchaseData"]["purchaseCount"]')" -eq 1 ] || { echo "failed: failures counted"; exit 1; }

# Delivered twice: granted once, spooled once.
shop twice '{"outcomes": ["twice"], "answerFrames": 5}' "140:$buy"
[ "$(field "$out/twice" '["money"]')" -eq $((start + 500)) ] || { echo "twice: money $(field "$out/twice" '["money"]')"; exit 1; }
[ "$(field "$out/twice" '["storePurchases"].__len__()')" -eq 1 ] || { echo "twice: two records"; exit 1; }
[ "$(grep -c '"type":"IAP"' "$out/twice/walrus-spool.jsonl")" -eq 1 ] || { echo "twice: spooled again"; exit 1; }
# "Restore Purchases" in the settings of a fresh save: the store gives back the no-ads bundle,
# which restores no-ads alone, none of its coins or power-ups, and is no new revenue.
echo '[{"frame": 60, "action": "tap", "x": 270, "y": 730}, {"frame": 100, "action": "tap", "x": 488, "y": 52},
       {"frame": 160, "action": "tap", "x": 270, "y": 572}]' >"$out/restore.taps"
echo '{"restore": ["knot_noads_bundle"], "answerFrames": 5}' >"$out/restore.store"
"$knotrush" --headless --frames 300 --data-dir "$out/restore" --remote-config "$out/remote.json" \
  --script "$out/restore.taps" --store-script "$out/restore.store" --log >"$out/restore.log" 2>&1 ||
  { echo "restore: exit code $?"; tail "$out/restore.log"; exit 1; }
grep -q "RestorePurchases started ..." "$out/restore.log" || { echo "restore: not asked of the store"; exit 1; }
[ "$(field "$out/restore" '["removeAds"]')" = True ] || { echo "restore: no-ads not restored"; exit 1; }
[ "$(field "$out/restore" '["money"]')" -eq "$start" ] || { echo "restore: the bundle's coins came again"; exit 1; }
[ "$(field "$out/restore" '["pendingRewards"]')" = "[]" ] ||
  { echo "restore: power-ups pending: $(field "$out/restore" '["pendingRewards"]')"; exit 1; }
[ "$(field "$out/restore" '["iapPurchaseData"]["purchaseCount"]')" -eq 0 ] || { echo "restore: counted as a buy"; exit 1; }
if grep -qs '"type":"IAP"' "$out/restore/walrus-spool.jsonl"; then echo "restore: spooled as a new purchase"; exit 1; fi
echo ok
