#!/usr/bin/env bash
# The interface kit's gallery (debug builds) at several window sizes: the portrait layout scales
# into each window, letterboxed, with its corner badges where their anchors put them; the Open
# button opens the popup template through the popup queue.
set -euo pipefail
knotrush=$1
src=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

if ! "$knotrush" --headless --data-dir "$out/data" --scene gallery --frames 1 2>"$out/err"; then
  grep -q "this build has none" "$out/err" && { echo "no debug tools in this build: nothing to check"; exit 0; }
  cat "$out/err"
  exit 1
fi

for size in 540x960 720x1280 900x1280 1080x1350; do
  "$knotrush" --headless --data-dir "$out/data" --scene gallery --frames 30 --window-size "$size" --screenshot "$out/gallery_$size.png"
done
# The Open button (logical 110, 824) tapped at frame 20; 40 frames later the popup is open.
echo '[{"frame": 20, "action": "tap", "x": 110, "y": 824}]' >"$out/open.json"
"$knotrush" --headless --data-dir "$out/data" --scene gallery --frames 60 --script "$out/open.json" --screenshot "$out/popup.png"
# Its close button (the panel's top-right corner, logical 494, 216) hides and removes it.
echo '[{"frame": 20, "action": "tap", "x": 110, "y": 824}, {"frame": 70, "action": "tap", "x": 494, "y": 216}]' \
  >"$out/close.json"
"$knotrush" --headless --data-dir "$out/data" --scene gallery --frames 110 --script "$out/close.json" --screenshot "$out/closed.png"

python3 - "$src" "$out" <<'PY'
import json, sys
sys.path.insert(0, sys.argv[1] + "/tests/e2e")
from png_pixels import read_png

src, out = sys.argv[1], sys.argv[2]
palette = json.load(open(src + "/assets/settings/palette.json"))

def rgb(name):
    h = palette[name].lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))

def near(a, b, tol=10):
    return all(abs(x - y) <= tol for x, y in zip(a, b))

failures = []
# Each badge is 28 logical pixels, 8 from its corner: its centre is 22 in from both edges.
badges = {"coinGold": (22, 22), "primary": (540 - 22, 22), "secondary": (22, 960 - 22), "danger": (540 - 22, 960 - 22)}
for size in ("540x960", "720x1280", "900x1280", "1080x1350"):
    w, h, rows = read_png(f"{out}/gallery_{size}.png")
    if f"{w}x{h}" != size:
        failures.append(f"{size}: the picture is {w}x{h}")
        continue
    s = min(w / 540, h / 960)
    ox, oy = (w - 540 * s) / 2, (h - 960 * s) / 2
    for colour, (x, y) in badges.items():
        px, py = int(ox + x * s), int(oy + y * s)
        got = rows[py][px][:3]
        if not near(got, rgb(colour)):
            failures.append(f"{size}: the {colour} corner badge is not at ({px}, {py}): {got}")
        # Just outside the game area there is nothing of the gallery.
    if ox >= 2:
        bar = rows[h // 2][int(ox / 2)][:3]
        if near(bar, rgb("background"), 4):
            failures.append(f"{size}: the letterbox bar shows the game's background")

w, h, rows = read_png(f"{out}/popup.png")
if not near(rows[480][270][:3], rgb("panelFill"), 16):
    failures.append(f"popup: no panel in the middle of the screen after Open: {rows[480][270][:3]}")
if near(rows[20][20][:3], rgb("coinGold")):
    failures.append("popup: the backdrop does not dim the gallery behind it")

w, h, rows = read_png(f"{out}/closed.png")
if not near(rows[22][22][:3], rgb("coinGold")):
    failures.append(f"closed: the popup's close button did not take it away: {rows[22][22][:3]}")

print("\n".join(failures) if failures else "gallery scales into every window and opens its popup")
sys.exit(1 if failures else 0)
PY
