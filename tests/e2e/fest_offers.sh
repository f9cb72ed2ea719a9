#!/usr/bin/env bash
# Cat Fest, Burger Fest, the City Offer and the Chose-One offer walked through the local store,
# one process per moment on the pinned clock (a Wednesday, when both fests and the City Offer
# run): a free rung and a paid rung taken from the popup; a paid rung delivered with its popup
# closed is granted once; the last rung fills the last chest, which waits in the save until it is
# shown, and ends the fest for the player; the twins keep separate records; a City Offer
# bought twice sells out and unlocks the Chose-One offer, which one purchase ends for good.
set -euo pipefail
knotrush=$1
src=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
echo '{"home_enabled": true, "first_home_open_level": 0, "game_event_list08": "5,6,7,11"}' >"$out/remote.json"
save() { python3 "$src/tests/e2e/read_save.py" "$1"; }
field() { save "$1" | python3 -c "import json, sys; print(json.load(sys.stdin)$2)"; }
run() { # data dir, UTC clock, frames, extra options...
  local dir=$1 clock=$2 frames=$3
  shift 3
  "$knotrush" --headless --frames "$frames" --data-dir "$dir" --remote-config "$out/remote.json" \
    --clock "$clock" --seed 5 --log "$@" >"$out/log" 2>&1 || { echo "exit code $? at $clock"; cat "$out/log"; exit 1; }
}
started='{"isStarted": true, "startTime": "03/04/2026 06:00:00", "purchaseIndex": 0, "chestIndex": 0, "chestLocalIndex": 0, "popupOpened": true}'
city='{"isStarted": true, "startTime": "03/04/2026 06:00:00", "purchasedList": [0, 0, 0]}'
echo '{"outcomes": ["complete"]}' >"$out/buy.json"

# Only Cat Fest is new: its popup opens by itself; the free rung, then the paid one through the store.
run "$out/a" 2026-03-04T12:00:00Z 10
python3 "$src/tests/e2e/seed_save.py" "$out/a" level=20 "BurgerFestEventData=$started" "cityOfferData=$city"
echo '[{"frame": 150, "action": "tap", "x": 430, "y": 400}, {"frame": 420, "action": "tap", "x": 430, "y": 400}]' >"$out/taps.json"
run "$out/a" 2026-03-04T12:00:10Z 560 --script "$out/taps.json" --store-script "$out/buy.json"
grep -q "catFest.json's icon placed" "$out/log" || { echo "no Cat Fest icon"; exit 1; }
[ "$(field "$out/a" '["CatFestEventData"]["purchaseIndex"]')" -eq 2 ] || { echo "rungs: $(field "$out/a" '["CatFestEventData"]')"; exit 1; }
[ "$(field "$out/a" '["BurgerFestEventData"]["purchaseIndex"]')" -eq 0 ] || { echo "Cat Fest moved Burger Fest"; exit 1; }
grep -q "'cat_fest1' granted" "$out/log" || { echo "the paid rung was not granted by the fulfilment"; exit 1; }
[ "$(field "$out/a" '["pendingRewards"]')" = "[]" ] || { echo "rung rewards left pending: $(field "$out/a" '["pendingRewards"]')"; exit 1; }

# A paid Burger Fest rung delivered at start-up, its popup closed: granted once.
python3 "$src/tests/e2e/seed_save.py" "$out/a" 'BurgerFestEventData={"isStarted": true, "startTime": "03/04/2026 06:00:00", "purchaseIndex": 1, "chestIndex": 0, "chestLocalIndex": 1, "popupOpened": true}'
echo '{"pending": ["burger_fest1"]}' >"$out/late.json"
money=$(field "$out/a" '["money"]')
# Stopped three frames in, before the grant: nothing moved; the store delivers it again next start.
run "$out/a" 2026-03-04T12:05:00Z 3 --store-script "$out/late.json"
[ "$(field "$out/a" '["BurgerFestEventData"]["purchaseIndex"]')" -eq 1 ] || { echo "taken before its record"; exit 1; }
run "$out/a" 2026-03-04T12:05:10Z 60
[ "$(field "$out/a" '["BurgerFestEventData"]["purchaseIndex"]')" -eq 2 ] || { echo "late rung: $(field "$out/a" '["BurgerFestEventData"]')"; exit 1; }
after=$(field "$out/a" '["money"]')
[ "$after" -eq $((money + 300)) ] || { echo "late rung paid $((after - money)) coins, not 300"; exit 1; }
run "$out/a" 2026-03-04T12:06:00Z 60
[ "$(field "$out/a" '["money"]')" -eq "$after" ] && [ "$(field "$out/a" '["BurgerFestEventData"]["purchaseIndex"]')" -eq 2 ] \
  || { echo "the late rung was granted twice"; exit 1; }

# The last rung, delivered at start-up, reaches the last chest, which waits in the save until its
# popup is claimed; the fest ends for the player and no icon shows at the next home.
python3 "$src/tests/e2e/seed_save.py" "$out/a" 'CatFestEventData={"isStarted": true, "startTime": "03/04/2026 06:00:00", "purchaseIndex": 7, "chestIndex": 2, "chestLocalIndex": 1, "popupOpened": true}'
echo '{"pending": ["cat_fest4"]}' >"$out/last.json"
run "$out/a" 2026-03-04T12:10:00Z 240 --store-script "$out/last.json"
[ "$(field "$out/a" '["CatFestEventData"]["purchaseIndex"]')" -eq 8 ] || { echo "last rung: $(field "$out/a" '["CatFestEventData"]')"; exit 1; }
save "$out/a" | grep -q '"catfest-chest-2-' || { echo "the last chest is not pending"; exit 1; }
run "$out/a" 2026-03-04T12:11:00Z 60
if grep -q "catFest.json's icon placed" "$out/log"; then echo "an icon after the last rung"; exit 1; fi

# Two purchases of City Offer 0 sell it out and start the Chose-One offer in the same scene.
echo '{"pending": ["city_offer1", "city_offer1"]}' >"$out/city.json"
run "$out/a" 2026-03-04T12:20:00Z 120 --store-script "$out/city.json"
[ "$(field "$out/a" '["cityOfferData"]["purchasedList"]')" = "[2, 0, 0]" ] || { echo "city: $(field "$out/a" '["cityOfferData"]')"; exit 1; }
[ "$(field "$out/a" '["choseOneOfferData"]["isStarted"]')" = True ] || { echo "the Chose-One did not start"; exit 1; }
grep -q "choseOneOffer.json's icon placed" "$out/log" || { echo "no Chose-One icon"; exit 1; }
# One purchase of the all-in-one bundle ends it for the life of the save.
echo '{"pending": ["choose_one4"]}' >"$out/all.json"
run "$out/a" 2026-03-04T12:30:00Z 120 --store-script "$out/all.json"
[ "$(field "$out/a" '["choseOneOfferData"]["isPurchased"]')" = True ] || { echo "not purchased"; exit 1; }
run "$out/a" 2026-03-04T12:31:00Z 60
if grep -q "choseOneOffer.json's icon placed" "$out/log"; then echo "a Chose-One icon after its purchase"; exit 1; fi
[ "$(field "$out/a" '["choseOneOfferData"]["isPurchased"]')" = True ] || { echo "the purchase was cleared"; exit 1; }
echo ok
