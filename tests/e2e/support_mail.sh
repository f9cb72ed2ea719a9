#!/usr/bin/env bash
# The support mail end to end: on the home screen the settings button opens the settings popup,
# "Contact Us" hands one mailto link to the desktop's handler (here a stand-in on PATH that keeps
# its arguments), and the support team's mail-unpack reads the save back out of the mail's body.
set -euo pipefail
knotrush=$1
unpack="$(dirname "$knotrush")/mail-unpack"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

mkdir -p "$out/bin"
cat >"$out/bin/xdg-open" <<'SH'
#!/bin/sh
printf '%s\n' "$#" >"$XDG_OPEN_LOG.count"
printf '%s' "$1" >"$XDG_OPEN_LOG"
SH
chmod +x "$out/bin/xdg-open"

echo '{"home_enabled": true, "first_home_open_level": 0}' >"$out/remote.json"
# The settings button is in the top-right corner; "Contact Us" is the popup's last button.
echo '[{"frame": 20, "action": "tap", "x": 488, "y": 52}, {"frame": 45, "action": "tap", "x": 270, "y": 660}]' \
  >"$out/tap.json"
XDG_OPEN_LOG="$out/link" PATH="$out/bin:$PATH" "$knotrush" --headless --frames 70 --data-dir "$out/data" \
  --remote-config "$out/remote.json" --script "$out/tap.json" >"$out/log" 2>&1 || { cat "$out/log"; exit 1; }
[ -s "$out/link" ] || { echo "no link reached the mail handler"; cat "$out/log"; exit 1; }
[ "$(cat "$out/link.count")" = 1 ] || { echo "the handler got $(cat "$out/link.count") arguments, not 1"; exit 1; }
python3 - "$out/link" "$out/body" <<'PY'
import sys, urllib.parse
link = open(sys.argv[1]).read()
assert link.startswith("mailto:"), link[:60]
assert "+" not in link and " " not in link, "the link must be escaped throughout"
query = link.split("?", 1)[1]
params = dict(p.split("=", 1) for p in query.split("&"))
assert urllib.parse.unquote(params["subject"]) == "Knot Rush Support Request", params["subject"]
open(sys.argv[2], "w").write(urllib.parse.unquote(params["body"]))
PY
"$unpack" --assets-dir "$2/assets" "$out/body" >"$out/unpacked"
grep -q '"level":1,' "$out/unpacked" || { echo "the unpacked save is not the player's"; head -c 300 "$out/unpacked"; exit 1; }
grep -q '^Walrus ID: [0-9a-f]\{32\}$' "$out/unpacked" || { echo "the ids are missing"; cat "$out/unpacked"; exit 1; }
echo "support mail ok"
