#!/usr/bin/env bash
# The player's build has no debug keys: M (coins; meta screws on the open city popup) and I
# (infinite lives) pressed on the home screen, on the city popup and in a level change nothing in
# the save; the same runs without the keys are the reference. Arguments: <knotrush path> <source dir>.
set -euo pipefail
knotrush=$1
root=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fields() { # data dir -> the fields the debug keys would change
  python3 "$root/tests/e2e/read_save.py" "$1" | python3 -c '
import json, sys
d = json.load(sys.stdin)
print({k: d.get(k) for k in ("money", "metaScrewAmount", "currentHealth", "infiniteHealthFinishDate")})'
}
keys() { # frames... -> M and I pressed at each
  python3 -c '
import json, sys
print(json.dumps([{"frame": int(f), "action": "key", "key": k} for f in sys.argv[1:] for k in ("M", "I")]))' "$@"
}
play() { # name, remote config, frames, script
  local dir=$out/$1
  "$knotrush" --headless --frames 3 --clock 2026-01-01T00:00:00Z --data-dir "$dir" >/dev/null 2>&1
  python3 "$root/tests/e2e/seed_save.py" "$dir" \
    'playerData={"avatarID": 0, "name": "Tester", "initialized": true, "openedPopup": true}'
  echo "$2" >"$out/$1.json"
  "$knotrush" --headless --frames "$3" --clock 2026-01-01T00:00:00Z --data-dir "$dir" \
    --remote-config "$out/$1.json" --script "$4" >/dev/null 2>&1
  fields "$dir"
}
home='{"home_enabled": true, "first_home_open_level": 0}'
level='{"home_enabled": false}'
echo '[]' >"$out/none.json"
# Home screen from frame 90; the city button (72, 876) opens the city popup at frame 150.
keys 90 100 110 >"$out/home-keys.json"
python3 -c '
import json, sys
s = json.load(open(sys.argv[1])) + [{"frame": 150, "action": "tap", "x": 72, "y": 876}]
s += [{"frame": f, "action": "key", "key": "M"} for f in (220, 230, 240)]
print(json.dumps(s))' "$out/home-keys.json" >"$out/city-keys.json"
keys 60 70 80 >"$out/level-keys.json"
check() { # name, remote config, script
  local want got
  want=$(play "$1-plain" "$2" 300 "$out/none.json")
  got=$(play "$1-keys" "$2" 300 "$3")
  [ "$got" = "$want" ] || { echo "$1: the keys changed the save: $got, without them $want"; exit 1; }
}
check home "$home" "$out/city-keys.json"
check level "$level" "$out/level-keys.json"
echo "M and I change nothing on the home screen, the city popup and in a level"
