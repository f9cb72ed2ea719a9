#!/usr/bin/env bash
# The bot plays on across home visits from a fresh save: three levels in a row, the first in the
# game scene, the later ones through the home screen once its level is reached (the first visit's
# profile popup closed, then its play button tapped). Arguments: <knotrush path> <source dir>.
set -euo pipefail
knotrush=$1
src=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

echo '{"home_enabled": true, "first_home_open_level": 2}' >"$out/remote.json"
"$knotrush" --headless --autoplay --autoplay-levels 3 --data-dir "$out/data" --remote-config "$out/remote.json" \
  --log >"$out/out" 2>"$out/log" || { echo "exit code $?"; cat "$out/out" "$out/log"; exit 1; }
grep -E "^level [0-9]+: " "$out/out" >"$out/lines" || true
printf 'level 1: won in [0-9]+ taps\nlevel 2: won in [0-9]+ taps\nlevel 3: won in [0-9]+ taps\n' >"$out/want"
paste -d '\n' "$out/want" "$out/lines" | paste - - | while IFS=$'\t' read -r want got; do
  [[ "$got" =~ ^$want$ ]] || { echo "expected /$want/, got '$got'"; cat "$out/out"; exit 1; }
done
[ "$(wc -l <"$out/lines")" -eq 3 ] || { echo "not three lines"; cat "$out/out"; exit 1; }
homes=$(grep -c "HomeInstaller: scene 'home' installed" "$out/out" "$out/log" | awk -F: '{s += $2} END {print s}')
[ "$homes" -ge 1 ] || { echo "the levels never went through the home screen"; cat "$out/out" "$out/log"; exit 1; }
python3 "$src/tests/e2e/read_save.py" "$out/data" >"$out/save.json"
python3 - "$out/save.json" <<'PY'
import json, sys
save = json.load(open(sys.argv[1]))
assert save["level"] == 4, save["level"]
assert save["playerData"]["openedPopup"], save["playerData"]
PY
echo "autoplay across home visits ok"
