#!/usr/bin/env python3
"""Checks the reports of analytics_road.sh's road: the analytics operations the road makes, in
order, each turned into what the outward back end spools and writes to analytics.jsonl and into
the logging back end's line.

    analytics_road_check.py SOURCE_DIR TINY_DATA_DIR LOG_DATA_DIR

The coins and prices come from the game's settings, the tokens from its attribution file; a
level's play time is whatever the run took, the same in both runs.
"""
import json
import os
import re
import sys

root, tiny, logged = sys.argv[1:4]


def settings(name):
    return json.load(open(os.path.join(root, "assets", name)))


prices = settings("settings/priceList.json")
tokens = settings("settings/attributionTokens.json")
catalogue = {p["id"]: p for p in settings("settings/storeCatalogue.json")["products"]}
packs = {p["id"]: p for p in settings("settings/iapProductData.json")["products"]}


def level_reward(level):  # the reward of a level won, by the price list's table
    table = prices["levelEndRewardModel"]["valueForLevel"]
    return int(table[min(level, len(table)) - 1])


def dial_multipliers():  # the success menu's dial, whose needle multiplies a rewarded claim
    found = []

    def walk(o):
        if isinstance(o, dict):
            if "intervalModules" in o:
                found.extend(m["value"] for m in o["intervalModules"])
            for v in o.values():
                walk(v)
        elif isinstance(o, list):
            for v in o:
                walk(v)

    walk(settings("scenes/game.json"))
    return set(found)


TIME = object()  # a level's play time: positive, the same in the spool and the log
NEEDLE = object()  # a rewarded claim: the level's reward times one of the dial's multipliers


class Road:
    def __init__(self):
        self.ops = []  # (operation, level, arguments)
        self.coins = 0

    def op(self, name, level, *args):
        self.ops.append((name, level, args))

    def money(self, level, amount, source):
        self.op("MoneyUpdate", level, amount, source)

    def won(self, level, tries=1, spent=0, hammer=False, video=False):
        scene = f"Level {level}"
        self.op("LevelStarted", level, scene)
        if hammer:
            self.op("BoosterUsed", level, "Hammer")
        self.op("LevelSuccess", level, scene, TIME, spent)
        self.op("TryToPass", level, tries)
        # What follows the win takes the save's level, already the next one.
        if video:
            self.op("RewardedResult", level + 1, "Finished", "rw_claim_3x")
        self.money(level + 1, NEEDLE if video else level_reward(level), "LevelEndReward")


road = Road()
# 1. A fresh save: its first coins, then level 1 won with the plain reward.
road.money(1, prices["initialMoney"], "StartedMoney")
road.won(1)
# 2. The save moved on to level 12 (eleven played) with 1000 coins: the power-up unlock gifts of the levels behind, each
# given as a purchase at no cost; the level lost, a continue bought at the first price, lost again
# and given up.
road.op("Seed", None, 1000)
for gift in ("BonusSlot", "Hammer", "BonusModule"):
    road.money(12, 0, gift)
    road.op("PowerUpPurchased", 12, gift)
road.op("LevelStarted", 12, "Level 12")
road.op("LevelFail", 12, "Level 12", 5, TIME, "OutOfSlots")
road.op("ClickKeepPlaying", 12)
road.money(12, -prices["levelContinueCost"][0], "OutOfSlots")
road.op("KeepPlayingPurchased", 12, 0, "Empty")
road.op("LevelFail", 12, "Level 12", 5, TIME, "OutOfSlots")
road.op("GiveUp", 12)
# 3. Level 12 again, won with the hammer: the second try, the continue's coins spent in it.
road.won(12, tries=2, spent=-prices["levelContinueCost"][0], hammer=True)
# 4. Levels 13 and 14, each reward through a watched video. The second video's revenue takes the
# lifetime ad revenue (two videos and a few banners) past its first threshold, 0.05.
road.won(13, video=True)
road.won(14)
road.ops.pop()  # the reward of 14 comes after the lifetime value and the video
road.op("LtvReached", 15, 0.05)
road.op("RewardedResult", 15, "Finished", "rw_claim_3x")
road.money(15, NEEDLE, "LevelEndReward")
# 5. The shop from the home screen, the first coin pack bought: the store's purchase record, the
# purchase report, and its coins.
road.op("ShopButtonClicked", 15)
road.op("IAPStarted", 15, "knot_coin1")
road.op("StorePurchase", 15, "knot_coin1")
road.op("IAPPurchase", 15, "knot_coin1")
road.money(15, next(i["amount"] for i in packs["knot_coin1"]["itemList"] if i["type"] == "Coin"), "iapCoinReward")
# 6. The Balloon Race joined from its start popup.
road.op("BalloonRaceJoined", 15)
# 7. Levels 15 to 19 won in the race.
for level in range(15, 20):
    road.won(level)

failures = []


def fail(text):
    failures.append(text)


def lines(path):
    return [l.rstrip("\n") for l in open(path)] if os.path.exists(path) else []


# The bot's ten levels.
bot = [re.sub(r" in \d+ taps| after \d+ taps", "", l) for l in lines(tiny + ".out")]
want_bot = ["level 1: won", "level 12: lost (OutOfSlots) with a continue", "level 12: won using the Hammer"]
want_bot += [f"level {n}: won" for n in range(13, 20)]
if bot != want_bot or lines(logged + ".out") != lines(tiny + ".out"):
    fail(f"the bot's levels: {bot}; with the logging back end: {lines(logged + '.out')}")

spool = [json.loads(l) for l in lines(os.path.join(tiny, "walrus-spool.jsonl"))]
app = [json.loads(l) for l in lines(os.path.join(tiny, "analytics.jsonl"))]
names = re.findall(r"virtual void (\w+)\(", open(os.path.join(root, "src/services/analytics/IAnalytics.h")).read())
log_pattern = re.compile(r"^\[info\] ((?:%s) .*|Ltv (?:Interval )?Reached : .*)$" % "|".join(names))
log = [m.group(1) for m in map(log_pattern.match, lines(logged + ".log")) if m]

multipliers = dial_multipliers()
times = iter(r["doubleVals"]["time"] for r in spool if r.get("type") in ("level_completed", "level_failed"))
coins = 0
purchase_id = next((r.get("transactionID") for r in spool if r.get("type") == "IAP"), None)
want_spool, want_app, want_log = [], [], []


def event(kind, level, texts=None, ints=None, reals=None, scene=""):
    want_spool.append({"path": "/v3/event", "type": kind, "level": level, "levelId": scene, "levelTime": 0,
                       "stringVals": texts or {}, "intVals": ints or {}, "doubleVals": reals or {}})


for name, level, args in road.ops:
    if name == "Seed":
        (coins,) = args
    elif name == "MoneyUpdate":
        amount, source = args
        if amount is NEEDLE:  # taken from the spool, as long as the dial can give it
            got = next((r for r in spool[len(want_spool):] if r.get("type") == "Money"), {})
            amount = got.get("amount", 0)
            reward = level_reward(level - 1)
            if amount not in {reward * m for m in multipliers}:
                fail(f"a rewarded claim at level {level} paid {amount}, not {reward} times one of {multipliers}")
        coins += amount
        want_spool.append({"path": "/v3/transaction", "type": "Money", "level": level, "amount": amount,
                           "finalAmount": coins, "source": source})
        want_log.append(f"MoneyUpdate Money :{coins} Amount :{amount} Source :{source}")
    elif name == "LevelStarted":
        (scene,) = args
        event("level_started", level, ints={"money": coins}, scene=scene)
        if level in (5, 10, 15, 20, 30, 40, 50, 60, 70, 80, 90, 100):
            want_app.append({"service": "app", "event": f"level_completed_{level}", "params": {}, "kinds": {}})
        want_log.append(f"LevelStarted Level :{level} Scene :{scene} Money :{coins}")
    elif name in ("LevelSuccess", "LevelFail"):
        t = next(times, None)
        if not isinstance(t, float) or t <= 0:
            fail(f"{name} at level {level}: the play time is {t}")
        if name == "LevelSuccess":
            scene, _, spent = args
            event("level_completed", level, ints={"money_spent": spent}, reals={"time": t}, scene=scene)
            want_log.append(f"LevelSuccess Level :{level} scene :{scene} Time :{t!r} Spent Money :{spent}")
        else:
            scene, health, _, fail_type = args
            event("level_failed", level, texts={"fail_type": fail_type}, ints={"health": health},
                  reals={"time": t}, scene=scene)
            want_log.append(f"LevelFail Level :{level} SceneName :{scene} Health :{health} Time :{t!r}")
    elif name == "TryToPass":
        event("try_to_pass", level, ints={"try_count": args[0]})
        want_log.append(f"TryToPass Level :{level} Try Count :{args[0]}")
    elif name in ("BoosterUsed", "PowerUpPurchased"):
        key = "booster_type" if name == "BoosterUsed" else "type"
        event("booster_used" if name == "BoosterUsed" else "booster_purchased", level, texts={key: args[0]})
        want_log.append(f"{name} Level :{level} Type :{args[0]}")
    elif name == "RewardedResult":
        result, placement = args
        event(placement, level, texts={"result": result})
        if result == "Finished":
            want_app.append({"service": "app", "event": "watch_rewarded", "params": {}, "kinds": {}})
        want_log.append(f"RewardedResult Result :{result} impressionType :{placement} currentLevelIndex :{level}")
    elif name in ("ClickKeepPlaying", "GiveUp", "ShopButtonClicked", "BalloonRaceJoined"):
        kind = {"ClickKeepPlaying": "keep_playing_clicked", "GiveUp": "giveup_clicked",
                "ShopButtonClicked": "shop_clicked", "BalloonRaceJoined": "balloon_race_joined"}[name]
        event(kind, level)
        want_log.append(f"{name} Level :{level}")
    elif name == "KeepPlayingPurchased":
        tries, event_type = args
        event("keep_playing_purchased", level, texts={"giveUpTryCount": str(tries), "eventType": event_type})
        want_log.append(f"KeepPlayingPurchased Level :{level} giveUpTryCount: {tries} eventType: {event_type}")
    elif name == "LtvReached":
        (threshold,) = args
        want_app.append({"service": "attribution", "event": tokens["ltvThresholds"][0], "params": {}, "kinds": {}})
        event("ltv_reached", level, reals={"ltv": threshold})
        want_log.append(f"Ltv Reached : {threshold}")
    elif name == "IAPStarted":
        event("iap_started", level, texts={"id": args[0]})
        want_log.append(f"IAPStarted ProductId :{args[0]}")
    elif name == "StorePurchase":  # the store's own record of a new buy, whatever the back end
        product = catalogue[args[0]]
        want_spool.append({"path": "/v3/transaction", "type": "IAP", "level": level, "product": args[0],
                           "price": product["price"], "currency": "USD", "transactionID": purchase_id})
    elif name == "IAPPurchase":
        product = args[0]
        price = catalogue[product]["price"]
        want_app.append({"service": "attribution", "event": tokens["products"][product],
                         "params": {"revenue": price, "currency": "USD"},
                         "kinds": {"revenue": "double", "currency": "text"}})
        event("iap_purchase", level, texts={"id": product})
        want_app.append({"service": "app", "event": "purchase",
                         "params": {"currency": "USD", "transaction_id": purchase_id, "value": price,
                                    "item_id": product},
                         "kinds": {"currency": "text", "transaction_id": "text", "value": "double",
                                   "item_id": "text"}})
        want_log.append(f"IAPPurchase ProductId :{product}")
    else:
        fail(f"the road has an operation the check does not know: {name}")


def compare(what, want, got):
    if want == got:
        return
    text = [f"{what}: expected {len(want)} entries, got {len(got)}"]
    for i in range(max(len(want), len(got))):
        w = want[i] if i < len(want) else "(nothing)"
        g = got[i] if i < len(got) else "(nothing)"
        text.append(f"  {'  ' if w == g else '!='} {i}: {w}" + ("" if w == g else f"\n          got {g}"))
    fail("\n".join(text))


if not purchase_id:
    fail("the spool holds no store purchase record")
compare("the spool", want_spool, spool)
compare("analytics.jsonl", want_app, app)
# The logging back end: the same operations as lines; outward only the store's own purchase record.
compare("the log", want_log, log)
logged_spool = [json.loads(l) for l in lines(os.path.join(logged, "walrus-spool.jsonl"))]
if [r.get("type") for r in logged_spool] != ["IAP"]:
    fail(f"with the logging back end the spool holds {logged_spool}")
if lines(os.path.join(logged, "analytics.jsonl")):
    fail("with the logging back end analytics.jsonl is written")
# A transaction id stays out of the log.
ids = [r.get("transactionID") for r in logged_spool if r.get("transactionID")]
if any(i in l for i in ids for l in lines(logged + ".log")):
    fail("a transaction id reached the log")
if failures:
    sys.exit("\n".join(failures))
