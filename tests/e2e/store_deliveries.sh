#!/usr/bin/env bash
# The local store's deliveries reach the save exactly once: a purchase waiting at start-up is
# recorded, granted and then finished in the store; a game stopped after the delivery but before
# its grant gets it at the next start, once; an id the game does not sell is left unfinished.
set -euo pipefail
knotrush=$1
root=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
field() { python3 "$root/tests/e2e/read_save.py" "$1" | python3 -c "import json, sys; print(json.load(sys.stdin)$2)"; }
unfinished() { python3 -c "import json, sys; print(len(json.load(open(sys.argv[1]))['unfinished']))" "$1/local-store.json"; }
start=$(python3 -c "import json, sys; print(json.load(open(sys.argv[1]))['initialMoney'])" "$root/assets/settings/priceList.json")
coins=$(python3 - "$root/assets/settings/iapProductData.json" <<'PY'
import json, sys
rows = json.load(open(sys.argv[1]))["products"]
print(next(r for r in rows if r["id"] == "knot_coin1")["itemList"][0]["amount"])
PY
)
run() { # data dir, frames, then knotrush arguments
  local dir=$1 frames=$2
  shift 2
  "$knotrush" --headless --frames "$frames" --data-dir "$dir" "$@" >"$out/log" 2>&1 \
    || { echo "exit code $? for $*"; cat "$out/log"; exit 1; }
}
echo '{"pending": ["knot_coin1"]}' >"$out/pending.json"

# A waiting purchase: granted once, recorded as granted, finished in the store; not new revenue.
run "$out/a" 60 --store-script "$out/pending.json"
[ "$(field "$out/a" '["money"]')" -eq $((start + coins)) ] || { echo "pending: money $(field "$out/a" '["money"]')"; exit 1; }
[ "$(field "$out/a" '["storePurchases"][0]["granted"]')" = True ] || { echo "pending: not recorded as granted"; exit 1; }
[ "$(field "$out/a" '["iapPurchaseData"]["purchaseCount"]')" -eq 0 ] || { echo "a re-delivery counted as a buy"; exit 1; }
[ "$(unfinished "$out/a")" -eq 0 ] || { echo "pending: the store still holds the transaction"; exit 1; }
run "$out/a" 60
[ "$(field "$out/a" '["money"]')" -eq $((start + coins)) ] || { echo "pending: granted again at the next start"; exit 1; }

# Stopped in the frame after the delivery, before the grant: nothing granted, the store keeps it.
run "$out/b" 3 --store-script "$out/pending.json"
[ "$(unfinished "$out/b")" -eq 1 ] || { echo "kill: the store lost the transaction"; exit 1; }
[ "$(field "$out/b" '["money"]')" -eq "$start" ] || { echo "kill: granted before its record"; exit 1; }
run "$out/b" 60
run "$out/b" 60
[ "$(field "$out/b" '["money"]')" -eq $((start + coins)) ] || { echo "kill: money $(field "$out/b" '["money"]') after two starts"; exit 1; }
[ "$(unfinished "$out/b")" -eq 0 ] || { echo "kill: not finished after its grant"; exit 1; }

# A store id the game does not sell: logged, left unfinished, the game plays on.
echo '{"pending": ["knot_unknown_pack"]}' >"$out/unknown.json"
run "$out/c" 60 --store-script "$out/unknown.json" --log
grep -q "does not sell; left unprocessed" "$out/log" || { echo "unknown: no log line"; cat "$out/log"; exit 1; }
[ "$(unfinished "$out/c")" -eq 1 ] || { echo "unknown: finished although nothing granted it"; exit 1; }

# A script that is not one stops the game before it starts, with the reason.
echo '{"outcomes": ["explode"]}' >"$out/bad.json"
if "$knotrush" --headless --frames 1 --data-dir "$out/d" --store-script "$out/bad.json" 2>"$out/err"; then
  echo "a bad script was accepted"; exit 1
fi
grep -q "explode" "$out/err" || { echo "bad script: $(cat "$out/err")"; exit 1; }
echo ok
