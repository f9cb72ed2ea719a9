#!/usr/bin/env python3
"""Builds candidate levels and keeps the first one level-check accepts and the bot wins.

    tools/levelgen/generate.py BUILD_DIR [NAME...]
    tools/levelgen/generate.py --shapes FILE...   gives each colour its own head shape in FILEs

Writes assets/levels/<NAME>.json for each named level of PLANS (the Treasure Climb's one-shot levels
OneShot_N among them; all but the hand-made ones when no name is given: the first three, and 21, 27, 33, 43, 53, 63 and 73, which teach ropes, chains,
keys, ice, bombs, shutters and colour swaps). A candidate is kept only when level-check accepts it and the bot
then wins it in the real game (`knotrush --headless --autoplay --level N` on a scratch copy of
the assets): the checker's board stands still, the game's panels fall and swing. Deterministic:
the same plan gives the same file. The committed JSON files are the assets; this script is only
how most of them were first laid out. A plan may also ask for ropes, chains, keys, ice, bombs,
shutters and colour swaps, for box sizes other than three and for another number of holding slots; the blockers are tied between
screws of the candidate the way a designer would (a rope between two screws of one layer a
little apart, a chain between two screws of one panel, a key far from its lock) and the
checker and the bot then judge the whole.
"""
import json
import math
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
COLORS = ["Green", "Cyan", "Yellow", "Blue", "Lilac", "Red", "Pink", "Purple", "Orange", "Grey"]
SHAPES = ["Phillips", "Star", "Diamond", "Triangle"]
# The head shape each colour shows where a level lets it: colours that players with a colour-vision
# deficiency confuse most (as simulated for the shipped screw colours) wear different shapes.
COLOR_SHAPES = {"Green": "Phillips", "Cyan": "Star", "Yellow": "Star", "Blue": "Diamond", "Lilac": "Diamond",
                "Red": "Star", "Pink": "Triangle", "Purple": "Phillips", "Orange": "Diamond", "Grey": "Phillips"}
HOLDING = [[-2.4, 6], [-1.2, 6], [0, 6], [1.2, 6], [2.4, 6]]
BOARD = (-4.6, 4.6, -8.6, 3.9)  # x min, x max, y min, y max for screws
SPACING = 0.8                   # between any two screws
MARGIN = 0.45                   # from a screw to its panel's edge

# name: (colours, boxes, layers, shapes, mix, tight) -- mix is how much a screw's colour ignores
# the top-down order; a kept level must be lost with `tight` holding slots instead of five (0: no such test).
PLANS = {
    "Level_4": (3, 3, 3, 1, 0.15, 0), "Level_5": (3, 4, 3, 1, 0.2, 1), "Level_6": (3, 5, 3, 2, 0.2, 1),
    "Level_7": (4, 5, 4, 1, 0.25, 1), "Level_8": (4, 6, 4, 2, 0.25, 1), "Level_9": (4, 6, 4, 3, 0.3, 1),
    "Level_10": (4, 7, 5, 2, 0.3, 2), "Level_11": (5, 7, 5, 2, 0.3, 2), "Level_12": (5, 8, 5, 3, 0.35, 2),
    "Level_13": (5, 8, 5, 4, 0.35, 2), "Level_14": (5, 9, 6, 3, 0.35, 2), "Level_15": (5, 9, 6, 4, 0.4, 2),
    "Level_16": (6, 10, 6, 3, 0.4, 3), "Level_17": (6, 10, 6, 4, 0.4, 3), "Level_18": (6, 11, 6, 3, 0.45, 3),
    "Level_19": (6, 12, 6, 4, 0.45, 3), "Level_20": (6, 12, 6, 4, 0.5, 3),
    "Loop_1": (5, 8, 5, 3, 0.35, 3), "Loop_2": (5, 9, 6, 2, 0.4, 3), "Loop_3": (6, 10, 6, 4, 0.4, 3),
    "Loop_4": (6, 11, 6, 3, 0.45, 3), "Loop_5": (6, 12, 6, 4, 0.5, 3),
}

# The levels that bring in ropes, chains and keys: the same plan, then what else it asks for.
# sizes: the slots of each box, chosen from the range; holding: the level's holding slots;
# ropes, chains, keys: how many of each.
def plan(colours, boxes, layers, shapes, mix, tight, **extra):
    return (colours, boxes, layers, shapes, mix, tight, extra)


PLANS.update({
    "Level_22": plan(3, 4, 3, 1, 0.2, 1, ropes=2),
    "Level_23": plan(4, 5, 4, 2, 0.25, 1, ropes=2, sizes=(3, 4)),
    "Level_24": plan(3, 5, 3, 1, 0.15, 0, ropes=2, sizes=(2, 3)),
    "Level_25": plan(5, 7, 5, 2, 0.35, 3, ropes=3, holding=4),
    "Level_26": plan(4, 6, 4, 3, 0.3, 2, ropes=3, sizes=(3, 4)),
    "Level_28": plan(4, 5, 4, 2, 0.25, 1, chains=2, ropes=1),
    "Level_29": plan(4, 6, 4, 3, 0.3, 2, chains=3, sizes=(3, 4)),
    "Level_30": plan(3, 4, 3, 1, 0.2, 0, chains=2, ropes=1, sizes=(4, 5)),
    "Level_31": plan(5, 8, 5, 3, 0.4, 3, chains=3, ropes=2, holding=4),
    "Level_32": plan(5, 7, 5, 3, 0.35, 2, chains=3, ropes=2),
    "Level_34": plan(4, 5, 4, 2, 0.25, 1, keys=2, ropes=1),
    "Level_35": plan(4, 6, 4, 3, 0.3, 2, keys=2, chains=2, sizes=(3, 4)),
    "Level_36": plan(3, 5, 3, 2, 0.2, 0, keys=1, ropes=1, sizes=(2, 4)),
    "Level_37": plan(5, 7, 5, 3, 0.35, 2, keys=2, chains=2, ropes=2, sizes=(2, 5)),
    "Level_38": plan(5, 8, 6, 3, 0.4, 3, keys=3, chains=2, ropes=2, holding=4),
    "Level_39": plan(5, 6, 5, 4, 0.35, 3, keys=2, chains=2, ropes=2, sizes=(5, 6), holding=6),
    "Level_40": plan(4, 6, 4, 2, 0.25, 0, keys=2, ropes=2, sizes=(3, 4)),
    "Level_41": plan(6, 10, 6, 4, 0.45, 3, keys=3, chains=3, ropes=3),
    "Level_42": plan(6, 11, 6, 4, 0.5, 3, keys=4, chains=4, ropes=4, sizes=(3, 4)),
})

# The levels after the ones that bring in ice (43), bombs (53), shutters (63) and colour swaps (73):
# each mixes the new blocker with those before it, with breathers and spikes; bombs: moves left
# drawn from bombCount; swaps: colour-swap pairs.
PLANS.update({
    "Level_44": plan(3, 4, 3, 1, 0.2, 1, ice=2),
    "Level_45": plan(4, 5, 4, 2, 0.25, 1, ice=3, ropes=1),
    "Level_46": plan(3, 5, 3, 1, 0.15, 0, ice=2, sizes=(2, 3)),
    "Level_47": plan(4, 6, 4, 2, 0.3, 2, ice=3, chains=1, sizes=(3, 4)),
    "Level_48": plan(5, 7, 5, 3, 0.35, 2, ice=4, keys=1),
    "Level_49": plan(4, 6, 4, 3, 0.3, 2, ice=3, ropes=2, holding=4),
    "Level_50": plan(3, 4, 3, 2, 0.2, 0, ice=3, sizes=(3, 5)),
    "Level_51": plan(5, 8, 5, 3, 0.4, 3, ice=4, chains=2, ropes=1),
    "Level_52": plan(5, 8, 6, 4, 0.4, 3, ice=5, keys=2, ropes=1),
    "Level_54": plan(3, 4, 3, 1, 0.2, 1, bombs=1, bombCount=(7, 10)),
    "Level_55": plan(4, 5, 4, 2, 0.25, 1, bombs=1, ice=2, bombCount=(6, 9)),
    "Level_56": plan(3, 5, 3, 1, 0.15, 0, bombs=2, sizes=(2, 3), bombCount=(8, 12)),
    "Level_57": plan(4, 6, 4, 2, 0.3, 2, bombs=2, ropes=1, sizes=(3, 4), bombCount=(7, 11)),
    "Level_58": plan(5, 7, 5, 3, 0.35, 2, bombs=2, ice=2, chains=1, bombCount=(6, 10)),
    "Level_59": plan(4, 6, 4, 3, 0.3, 2, bombs=2, keys=1, holding=4, bombCount=(6, 10)),
    "Level_60": plan(3, 4, 3, 2, 0.2, 0, bombs=1, ice=2, sizes=(3, 5), bombCount=(8, 12)),
    "Level_61": plan(5, 8, 5, 3, 0.4, 3, bombs=3, ice=2, ropes=1, bombCount=(7, 12)),
    "Level_62": plan(5, 8, 6, 4, 0.4, 3, bombs=3, ice=3, chains=1, keys=1, bombCount=(6, 12)),
    "Level_64": plan(3, 4, 3, 1, 0.2, 1, shutters=2),
    "Level_65": plan(4, 5, 4, 2, 0.25, 1, shutters=3, ice=1),
    "Level_66": plan(3, 5, 3, 1, 0.15, 0, shutters=2, sizes=(2, 3)),
    "Level_67": plan(4, 6, 4, 2, 0.3, 2, shutters=3, bombs=1, sizes=(3, 4)),
    "Level_68": plan(5, 7, 5, 3, 0.35, 2, shutters=3, ropes=1, ice=2),
    "Level_69": plan(4, 6, 4, 3, 0.3, 2, shutters=4, chains=1, holding=4),
    "Level_70": plan(3, 4, 3, 2, 0.2, 0, shutters=3, sizes=(3, 5)),
    "Level_71": plan(5, 8, 5, 3, 0.4, 3, shutters=4, bombs=1, keys=1),
    "Level_72": plan(5, 8, 6, 4, 0.4, 3, shutters=4, ice=3, bombs=1, ropes=1),
    "Level_74": plan(3, 4, 3, 1, 0.2, 1, swaps=1),
    "Level_75": plan(4, 5, 4, 2, 0.25, 1, swaps=2),
    "Level_76": plan(3, 5, 3, 1, 0.15, 0, swaps=1, ice=2, sizes=(2, 3)),
    "Level_77": plan(4, 6, 4, 2, 0.3, 2, swaps=2, shutters=2, sizes=(3, 4)),
    "Level_78": plan(5, 7, 5, 3, 0.35, 2, swaps=2, bombs=1, ropes=1),
    "Level_79": plan(4, 6, 4, 3, 0.3, 2, swaps=2, ice=2, chains=1, holding=4),
    "Level_80": plan(3, 4, 3, 2, 0.2, 0, swaps=2, sizes=(3, 5)),
    "Level_81": plan(5, 8, 5, 3, 0.4, 3, swaps=3, shutters=2, keys=1),
    "Level_82": plan(6, 11, 6, 4, 0.5, 3, swaps=3, ice=3, bombs=2, shutters=3, ropes=2, chains=2, keys=2,
                     sizes=(3, 4)),
    "Loop_6": plan(5, 8, 5, 3, 0.35, 3, ice=3, bombs=1),
    "Loop_7": plan(5, 9, 6, 3, 0.4, 3, shutters=3, swaps=2),
    "Loop_8": plan(6, 10, 6, 4, 0.45, 3, ice=2, bombs=1, shutters=2, swaps=2, ropes=1),
})

# The Treasure Climb's one-shot levels: played beside the level sequence, won at the first try or lost.
PLANS.update({
    "OneShot_1": plan(4, 6, 4, 2, 0.3, 2, ropes=1),
    "OneShot_2": plan(5, 7, 5, 3, 0.35, 2, chains=1),
    "OneShot_3": plan(4, 6, 4, 3, 0.3, 2, ice=2),
    "OneShot_4": plan(5, 8, 5, 3, 0.4, 3, keys=1, ropes=1),
})

ROPE_REACH = (1.5, 4.5)   # how far apart a rope's screws are
CHAIN_REACH = (1.0, 3.5)  # a chain's, on one panel
KEY_REACH = 2.5           # a key lies at least this far from its lock
SWAP_REACH = (1.5, 4.5)   # how far apart a colour-swap pair's screws are
BOMB_COUNT = (6, 12)      # moves left on a bomb, unless the plan says otherwise


def holding_row(count):
    """count holding slots 1.2 apart, centred under the box row."""
    return [[round((i - (count - 1) / 2) * 1.2, 2), 6] for i in range(count)]


def tie_blockers(rng, extra, screws, panels):
    """Ropes, chains, keys and colour swaps between the candidate's screws, then ice, bombs and
    shutters on screws of their own, each screw in one blocker at most (a slave may have two
    masters); None when the plan's blockers do not fit."""
    layer = {s["id"]: s["_layer"] for s in screws}
    pos = {s["id"]: s["position"] for s in screws}
    colour = {s["id"]: s["color"] for s in screws}
    panel_of = {}
    for p in panels:
        for sid in p["screws"]:
            panel_of[sid] = p["id"]
    free = [s["id"] for s in screws]
    rng.shuffle(free)
    used = set()
    blockers = {}

    def take(count, fits, key, make):
        got = []
        for a in free:
            if len(got) == count:
                break
            if a in used:
                continue
            for b in free:
                if b != a and b not in used and fits(a, b):
                    used.update((a, b))
                    got.append(make(a, b))
                    break
        if len(got) < count:
            return False
        if got:
            blockers[key] = got
        return True

    ok = take(extra.get("ropes", 0),
              lambda a, b: layer[a] == layer[b] and ROPE_REACH[0] <= math.dist(pos[a], pos[b]) <= ROPE_REACH[1],
              "ropes", lambda a, b: {"a": a, "b": b})
    ok = ok and take(extra.get("chains", 0),
                     lambda a, b: panel_of.get(a) == panel_of.get(b) and
                     CHAIN_REACH[0] <= math.dist(pos[a], pos[b]) <= CHAIN_REACH[1],
                     "chains", lambda a, b: {"master": a, "slave": b})
    ok = ok and take(extra.get("keys", 0), lambda a, b: math.dist(pos[a], pos[b]) >= KEY_REACH,
                     "keys", lambda a, b: {"key": a, "lock": b})
    # A swap pair of two colours, so that the swap changes something.
    ok = ok and take(extra.get("swaps", 0),
                     lambda a, b: colour[a] != colour[b] and SWAP_REACH[0] <= math.dist(pos[a], pos[b]) <= SWAP_REACH[1],
                     "colorSwaps", lambda a, b: {"a": a, "b": b})

    def mark(count, key, make):
        got = [a for a in free if a not in used][:count]
        if len(got) < count:
            return False
        used.update(got)
        if got:
            blockers[key] = [make(a) for a in got]
        return True

    low, high = extra.get("bombCount", BOMB_COUNT)
    ok = ok and mark(extra.get("ice", 0), "ice", lambda a: {"screw": a})
    ok = ok and mark(extra.get("bombs", 0), "bombs", lambda a: {"screw": a, "count": rng.randint(low, high)})
    ok = ok and mark(extra.get("shutters", 0), "shutters", lambda a: {"screw": a, "open": rng.random() < 0.5})
    return blockers if ok else None


def rot(p, deg):
    a = math.radians(deg)
    return [p[0] * math.cos(a) - p[1] * math.sin(a), p[0] * math.sin(a) + p[1] * math.cos(a)]


def make_panel(rng):
    """A shape object and the local rectangles (cx, cy, hw, hh) screws may be placed in."""
    kind = rng.choice(["rect", "roundedRect", "circle", "L", "T"])
    if kind in ("rect", "roundedRect"):
        w, h = rng.uniform(1.6, 4.2), rng.uniform(1.2, 2.6)
        shape = {"type": kind, "size": [round(w, 2), round(h, 2)]}
        if kind == "roundedRect":
            shape["radius"] = round(min(w, h) * 0.3, 2)
            return shape, [(0, 0, w / 2 - MARGIN - 0.2, h / 2 - MARGIN - 0.2)]
        return shape, [(0, 0, w / 2 - MARGIN, h / 2 - MARGIN)]
    if kind == "circle":
        r = rng.uniform(1.0, 1.9)
        half = (r - MARGIN) / math.sqrt(2)
        return {"type": "circle", "radius": round(r, 2)}, [(0, 0, half, half)]
    a, t = rng.uniform(2.4, 3.6), rng.uniform(1.1, 1.4)  # arm length and thickness
    if kind == "L":
        pts = [[0, 0], [a, 0], [a, t], [t, t], [t, a], [0, a]]
        rects = [(a / 2, t / 2, a / 2 - MARGIN, t / 2 - MARGIN), (t / 2, a / 2, t / 2 - MARGIN, a / 2 - MARGIN)]
        off = [-a / 3, -a / 3]
    else:
        pts = [[-a / 2, a - t], [-t / 2, a - t], [-t / 2, 0], [t / 2, 0], [t / 2, a - t], [a / 2, a - t], [a / 2, a], [-a / 2, a]]
        rects = [(0, a - t / 2, a / 2 - MARGIN, t / 2 - MARGIN), (0, (a - t) / 2, t / 2 - MARGIN, (a - t) / 2)]
        off = [0, -a / 2]
    pts = [[round(x + off[0], 2), round(y + off[1], 2)] for x, y in pts]
    rects = [(cx + off[0], cy + off[1], hw, hh) for cx, cy, hw, hh in rects]
    return {"type": "polygon", "points": pts}, rects


# Where a plan's seed search starts when the first seeds the game accepts make a poor level: level
# 42 is the frame benchmarks' and the allocation test's busiest board, and it must see ropes break,
# chains cut and keys fly while the bot follows its plan.
FIRST_SEED = {"Level_42": 156}
# Levels the frame benchmarks and the allocation test play with the bot, which must follow its
# plan to the end there (a board whose panels swing over a planned screw makes it leave the plan).
PLAN_KEPT = {"Level_82"}


def candidate(name, plan, seed):
    colours, nboxes, layers, nshapes, mix = plan[:5]
    extra = plan[6] if len(plan) > 6 else {}
    rng = random.Random(f"{name}:{seed}")
    palette = rng.sample(COLORS, colours)
    shapes = SHAPES[:nshapes]
    # Every colour gets a box; the rest go round, so colours repeat in later boxes.
    box_colours = palette + [rng.choice(palette) for _ in range(nboxes - colours)]
    rng.shuffle(box_colours)
    boxes = []
    low, high = extra.get("sizes", (3, 3))
    for c in box_colours:
        n = rng.randint(low, high)
        sl = [rng.choice(shapes) if rng.random() < 0.6 else "Phillips" for _ in range(n)]
        boxes.append({"color": c, "shapes": sl} if any(s != "Phillips" for s in sl) else {"color": c, "slots": n})
    need = [(b["color"], s) for b in boxes for s in b.get("shapes", ["Phillips"] * b.get("slots", 3))]
    total = len(need)

    panels, screws, placed = [], [], []
    layer_list = list(range(10, 10 + layers))
    tries = 0
    while len(placed) < total and tries < 400:
        tries += 1
        shape, rects = make_panel(rng)
        layer = rng.choice(layer_list)
        rotation = rng.choice([0, 0, 15, 30, 45, 60, 90, 120, 135, 150, 180, 270, 315])
        pos = [rng.uniform(BOARD[0] + 1, BOARD[1] - 1), rng.uniform(BOARD[2] + 1, BOARD[3] - 0.5)]
        # Two or more screws per panel: one screw off the centre of mass would let it swing at
        # load, so no panel may leave a single screw over for the last one.
        left = total - len(placed)
        want = min(rng.randint(2, 4), left)
        if left - want == 1:
            want += 1 if want < 4 else -1
        mine = []
        for _ in range(40):
            if len(mine) == want:
                break
            cx, cy, hw, hh = rng.choice(rects)
            if hw <= 0 or hh < 0:
                continue
            local = [cx + rng.uniform(-hw, hw), cy + rng.uniform(-hh, hh)]
            r = rot(local, rotation)
            p = [round(pos[0] + r[0], 2), round(pos[1] + r[1], 2)]
            if not (BOARD[0] <= p[0] <= BOARD[1] and BOARD[2] <= p[1] <= BOARD[3]):
                continue
            if any(math.dist(p, q) < SPACING for q, _ in placed + mine):
                continue
            mine.append((p, layer))
        if len(mine) < min(2, want) or left - len(mine) == 1:
            continue
        pid = f"p{len(panels) + 1}"
        ids = []
        for p, lay in mine:
            sid = f"s{len(placed) + 1}"
            placed.append((p, lay))
            ids.append(sid)
            screws.append({"id": sid, "position": p, "_layer": lay})
        panels.append({"id": pid, "layer": layer, "position": [round(pos[0], 2), round(pos[1], 2)],
                       "rotation": rotation, "shape": shape, "screws": ids})
    if len(placed) < total:
        return None
    # Top screws take the earliest boxes' colours, with some mixing.
    order = sorted(range(total), key=lambda i: (-screws[i]["_layer"] - (rng.random() * layers * mix * 2), rng.random()))
    for slot, i in zip(need, order):
        screws[i]["color"], shape = slot
        if shape != "Phillips":
            screws[i]["shape"] = shape
    for p in panels:
        counts = {}
        for sid in p["screws"]:
            c = next(s["color"] for s in screws if s["id"] == sid)
            counts[c] = counts.get(c, 0) + 1
        p["color"] = rng.choice(palette) if rng.random() < 0.3 else max(counts, key=counts.get)
    blockers = tie_blockers(rng, extra, screws, panels)
    if blockers is None:
        return None
    holding = holding_row(extra["holding"]) if "holding" in extra else HOLDING
    level = {
        "format": 1,
        "boxRow": {"anchor": [0, 8]},
        "boxes": boxes,
        "holdingSlots": [{"position": p} for p in holding],
        "panels": [{k: p[k] for k in ("id", "color", "layer", "position", "rotation", "shape", "screws")} for p in panels],
        "screws": [{k: s[k] for k in ("id", "color", "shape", "position") if k in s} for s in screws],
    }
    if blockers:
        level["blockers"] = blockers
    return with_colour_shapes(level)


def with_colour_shapes(level):
    """Renames head shapes within each colour so that its most used shape becomes the colour's own
    (COLOR_SHAPES), swapping the two names in its screws and box slots. Only screws and slots of one
    colour ever meet, so the level plays exactly as before; a colour that needs two shapes keeps the
    second one as a different shape."""
    for colour, own in COLOR_SHAPES.items():
        screws = [x for x in level["screws"] if x["color"] == colour]
        if not screws:
            continue
        used = [x.get("shape", "Phillips") for x in screws]
        main = max(SHAPES, key=lambda sh: (used.count(sh), -SHAPES.index(sh)))
        swap = {main: own, own: main}
        for x in screws:
            shape = swap.get(x.get("shape", "Phillips"), x.get("shape", "Phillips"))
            if shape == "Phillips":
                x.pop("shape", None)
            else:
                x["shape"] = shape
        for box in level["boxes"]:
            if box["color"] != colour:
                continue
            count = box.get("slots", len(box.get("shapes", [])))
            shapes = [swap.get(sh, sh) for sh in box.get("shapes", ["Phillips"] * count)]
            if any(sh != "Phillips" for sh in shapes[:count]):
                box["shapes"] = shapes
                if len(shapes) == count:
                    box.pop("slots", None)
            else:
                box.pop("shapes", None)
                box["slots"] = count
    return level


def dump(level):
    """One object per line: compact, yet diffs stay readable."""
    out = ["{", '  "format": 1,', '  "boxRow": {"anchor": [0, 8]},']
    blockers = level.get("blockers")
    for key in ("boxes", "holdingSlots", "panels", "screws"):
        out.append(f'  "{key}": [')
        items = [json.dumps(x, separators=(", ", ": ")) for x in level[key]]
        out += [f"    {x}," for x in items[:-1]] + [f"    {items[-1]}"]
        out.append("  ]," if key != "screws" or blockers else "  ]")
    if blockers:
        out.append('  "blockers": {')
        kinds = [k for k in ("ropes", "chains", "keys", "ice", "bombs", "shutters", "colorSwaps") if k in blockers]
        for i, kind in enumerate(kinds):
            items = ", ".join(json.dumps(x, separators=(", ", ": ")) for x in blockers[kind])
            out.append(f'    "{kind}": [{items}]' + ("," if i + 1 < len(kinds) else ""))
        out.append("  }")
    out.append("}")
    return "\n".join(out) + "\n"


def check(checker, text):
    with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as f:
        f.write(text)
    try:
        r = subprocess.run([checker, f.name], capture_output=True, text=True, timeout=120)
        return r.returncode == 0, r.stdout
    finally:
        os.unlink(f.name)


def level_number(assets, name):
    """The level number the game plays the level file NAME at: the main list, then the loop."""
    with open(os.path.join(assets, "levels", "database.json")) as f:
        db = json.load(f)
    scenes = [entry["sceneName"] for entry in db["levelList"] + db["levelLoopList"]]
    if name not in scenes:
        # A level outside the sequence (a one-shot level) is played as one more main level of
        # the scratch copy.
        ids = [entry["id"] for entry in db["levelList"]]
        db["levelList"].append({"name": name, "id": max(ids, default=0) + 1, "sceneName": name, "difficulty": 0,
                                "duration": 0, "keepPlayingBonusTime": 0})
        with open(os.path.join(assets, "levels", "database.json"), "w") as f:
            json.dump(db, f)
        return len(db["levelList"])
    return scenes.index(name) + 1


def won_in_game(game, assets, name, text):
    """Whether the bot wins the level text as NAME in the game, played from the assets folder
    ASSETS (a scratch copy: the file is written into it)."""
    with open(os.path.join(assets, "levels", name + ".json"), "w") as f:
        f.write(text)
    n = level_number(assets, name)
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    log = ["--log"] if name in PLAN_KEPT else []
    with tempfile.TemporaryDirectory() as data:
        r = subprocess.run([game, "--headless", "--autoplay", "--level", str(n), "--assets-dir", assets,
                            "--data-dir", data] + log, capture_output=True, text=True, timeout=300, env=env)
    won = r.returncode == 0 and re.search(rf"^level {n}: won in \d+ taps$", r.stdout, re.M) is not None
    return won and not (log and "choosing greedily" in r.stdout + r.stderr)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    if sys.argv[1] == "--shapes":
        for path in sys.argv[2:]:
            with open(path) as f:
                level = json.load(f)
            with open(path, "w") as f:
                f.write(dump(with_colour_shapes(level)))
        return
    checker = os.path.join(sys.argv[1], "level-check")
    game = os.path.join(sys.argv[1], "knotrush")
    names = sys.argv[2:] or list(PLANS)
    with tempfile.TemporaryDirectory() as scratch:
        assets = os.path.join(scratch, "assets")
        shutil.copytree(os.path.join(ROOT, "assets"), assets)
        for name in names:
            for seed in range(FIRST_SEED.get(name, 0), 500):
                level = candidate(name, PLANS[name], seed)
                if level is None:
                    continue
                text = dump(level)
                ok, _ = check(checker, text)
                tight = dict(level, holdingSlots=level["holdingSlots"][:PLANS[name][5]])
                if ok and (not PLANS[name][5] or not check(checker, dump(tight))[0]) and \
                        won_in_game(game, assets, name, text):
                    with open(os.path.join(ROOT, "assets", "levels", name + ".json"), "w") as f:
                        f.write(text)
                    print(f"{name}: seed {seed}")
                    break
            else:
                print(f"{name}: no candidate passed", file=sys.stderr)
                # Later levels are played beside the file that is kept, not a refused candidate.
                kept = os.path.join(ROOT, "assets", "levels", name + ".json")
                if os.path.exists(kept):
                    shutil.copy(kept, os.path.join(assets, "levels"))


if __name__ == "__main__":
    main()
