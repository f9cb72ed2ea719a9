#!/usr/bin/env bash
# Keys typed into the profile name field reach only the field: "m", "M" and "I" (the development
# keys for coins, meta screws and infinite lives) leave coins, meta screws and lives as they were,
# and the name holds the letters. Then the same keys pressed outside any field, on the home screen
# with the city open and in a level: a build with the debug tools (the test build) answers them,
# the player's build must not.
#
#   text_field_keys.sh <knotrush path> <source dir> [test|player]
#
# "player" runs the second half against a player's build, e.g. the installed program:
#   tests/e2e/text_field_keys.sh /opt/knotrush/bin/knotrush . player
set -euo pipefail
knotrush=$1
src=$2
build=${3:-test}
case "$build" in test | player) ;; *) echo "the third argument is test or player, not '$build'"; exit 2 ;; esac
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
field() { python3 "$src/tests/e2e/read_save.py" "$1" "$2"; }
name() { python3 "$src/tests/e2e/read_save.py" "$1" | python3 -c 'import json, sys; print(json.load(sys.stdin)["playerData"]["name"])'; }
# The part of the save the development keys change.
economy() { for f in money metaScrewAmount currentHealth infiniteHealthFinishDate; do printf '%s=%s ' "$f" "$(field "$1" "$f")"; done; }
run() { # data dir, script, frames
  "$knotrush" --headless --clock 2026-01-01T00:00:00Z --data-dir "$1" --remote-config "$out/remote.json" \
    --script "$2" --frames "$3" --log >"$out/log" 2>&1 || { echo "exit code $?"; cat "$out/log"; exit 1; }
}
# A key as a keyboard sends it: the key press, then the character it types.
press() { # frame, character
  local key
  key=$(printf '%s' "$2" | tr 'A-Z' 'a-z')
  printf '{"frame": %d, "action": "key", "key": "%s"}, {"frame": %d, "action": "text", "text": "%s"},\n' \
    "$1" "$key" "$1" "$2"
}

echo '{"home_enabled": true, "first_home_open_level": 0}' >"$out/remote.json"

# The first home screen opens the profile popup: tap the name field, select all, type, Return, Done.
typing() { # the letters
  echo "[{\"frame\": 60, \"action\": \"tap\", \"x\": 270, \"y\": 379},"
  echo ' {"frame": 66, "action": "key", "key": "a", "ctrl": true},'
  local frame=70 i
  for ((i = 0; i < ${#1}; i++)); do
    press "$frame" "${1:i:1}"
    frame=$((frame + 4))
  done
  echo " {\"frame\": $((frame + 4)), \"action\": \"key\", \"key\": \"Return\"},"
  echo " {\"frame\": $((frame + 20)), \"action\": \"tap\", \"x\": 270, \"y\": 728}]"
}
typing "x" >"$out/control.json"
typing "mMI" >"$out/letters.json"
run "$out/control" "$out/control.json" 160
run "$out/typed" "$out/letters.json" 160
[ "$(name "$out/control")" = x ] || { echo "the control run did not rename the player"; exit 1; }
[ "$(name "$out/typed")" = mMI ] || { echo "the name is '$(name "$out/typed")', not mMI"; exit 1; }
before=$(economy "$out/control")
after=$(economy "$out/typed")
[ "$before" = "$after" ] || { echo "typing into the name field changed the game: $before -> $after"; exit 1; }
echo "typed into the field: name mMI, $after"

# Outside any field: the home screen with the city popup open, then a level.
cat >"$out/home.json" <<JSON
[{"frame": 40, "action": "tap", "x": 72, "y": 876},
 $(press 100 m) $(press 104 M) $(press 108 I)
 {"frame": 140, "action": "key", "key": "Escape"}]
JSON
cat >"$out/level.json" <<JSON
[{"frame": 60, "action": "tap", "x": 270, "y": 750},
 $(press 180 m) $(press 184 M) $(press 188 I)
 {"frame": 200, "action": "key", "key": "Escape"}]
JSON
for screen in home level; do
  cp -r "$out/typed" "$out/$screen"
  start=$(economy "$out/$screen")
  run "$out/$screen" "$out/$screen.json" 230
  if [ "$screen" = level ]; then
    grep -q "MainInstaller: scene 'game' installed" "$out/log" || { echo "Play did not open a level"; exit 1; }
  fi
  end=$(economy "$out/$screen")
  if [ "$build" = player ]; then
    [ "$start" = "$end" ] || { echo "keys on the $screen screen changed the player's build: $start -> $end"; exit 1; }
  else
    # The test build has the development keys: they must be seen, or this test pressed nothing.
    [ "$start" != "$end" ] || { echo "the development keys did nothing on the $screen screen of the test build"; exit 1; }
  fi
  echo "keys on the $screen screen ($build build): $start -> $end"
done
echo "text field keys ok"
