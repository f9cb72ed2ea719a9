#!/usr/bin/env bash
# A level file the game refuses is skipped for the next level in play order: the bot's line names
# the level it played, and a line on stderr says which level was refused.
set -euo pipefail
knotrush=$1
src=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cp -r "$src/assets" "$out/assets"

# Level 6 is skipped for 7 in the main sequence; the loop's first level for its second.
for broken in "6 Level_6 7" "83 Loop_1 84"; do
  read -r asked file played <<<"$broken"
  cp "$src/assets/levels/$file.json" "$out/kept.json"
  echo '{"format": 1, "boxes": "not a list"}' >"$out/assets/levels/$file.json"
  "$knotrush" --headless --autoplay --level "$asked" --assets-dir "$out/assets" --data-dir "$out/save" \
    >"$out/line" 2>"$out/err" || { echo "--level $asked: exit code $?"; cat "$out/line" "$out/err"; exit 1; }
  grep -Eqx "level $played: won in [0-9]+ taps" "$out/line" || { echo "--level $asked: $(cat "$out/line")"; exit 1; }
  grep -qx "knotrush: level $asked was refused; played level $played" "$out/err" \
    || { echo "--level $asked: no line about the refused level"; cat "$out/err"; exit 1; }
  cp "$out/kept.json" "$out/assets/levels/$file.json"
done
echo "refused level ok"
