#!/usr/bin/env bash
# The level generator keeps a candidate only when the bot wins it in the real game: a shipped
# loop level with falling panels passes, a layout the checker already calls lost (too few
# holding slots) does not. Runs on a scratch copy of the assets; the shipped files stay as they are.
set -euo pipefail
python3 - "$1" "$2" <<'PY'
import json
import shutil
import sys
import tempfile

game, src = sys.argv[1:]
sys.path.insert(0, src + "/tools/levelgen")
import generate

with open(src + "/assets/levels/Loop_3.json") as f:
    loop3 = f.read()
with open(src + "/assets/levels/Level_5.json") as f:
    tight = json.load(f)
tight["holdingSlots"] = tight["holdingSlots"][:1]
cases = [("Loop_3", loop3, True), ("Level_5", generate.dump(tight), False)]
with tempfile.TemporaryDirectory() as scratch:
    assets = shutil.copytree(src + "/assets", scratch + "/assets")
    for name, text, won in cases:
        if generate.won_in_game(game, assets, name, text) != won:
            sys.exit(f"{name}: expected {'a win' if won else 'no win'} in the game")
PY
echo "levelgen acceptance ok"
