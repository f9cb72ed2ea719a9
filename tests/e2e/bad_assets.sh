#!/usr/bin/env bash
# A shipped file the game cannot be played without (the settings, the level database, a scene)
# that is missing or damaged ends the game with a line naming it and a non-zero code, never an
# empty or default board. Arguments: <knotrush path> <source dir>.
set -euo pipefail
knotrush=$1
src=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# A new player goes from the start scene to the game (the bot plays a level there); the remote
# configuration can send them home instead. stderr goes to $out/err.
echo '{"home_enabled": true, "first_home_open_level": 0}' >"$out/remote.json"
play() {
  rm -rf "$out/data"
  case $1 in
  game) "$knotrush" --headless --autoplay --autoplay-levels 1 --assets-dir "$out/assets" \
    --data-dir "$out/data" >"$out/out" 2>"$out/err" ;;
  home) "$knotrush" --headless --frames 30 --remote-config "$out/remote.json" --assets-dir "$out/assets" \
    --data-dir "$out/data" >"$out/out" 2>"$out/err" ;;
  esac
}

fresh() {
  rm -rf "$out/assets"
  cp -r "$src/assets" "$out/assets"
}

fresh
for route in game home; do
  play $route || { echo "the intact copy did not play ($route): exit $?"; cat "$out/out" "$out/err"; exit 1; }
done

failed=0
# Each file with the ways into the game that read it.
for entry in settings/setting.json:game,home levels/database.json:game,home scenes/start.json:game,home \
  scenes/home.json:home scenes/game.json:game; do
  file=${entry%%:*}
  routes=${entry#*:}
  for harm in removed damaged emptied hollow; do
    # The settings' every field has a default; an object without them still plays.
    [ "$harm:$file" != hollow:settings/setting.json ] || continue
    for route in ${routes//,/ }; do
      fresh
      case $harm in
      removed) rm "$out/assets/$file" ;;
      damaged) head -c 40 "$src/assets/$file" >"$out/assets/$file" ;;
      emptied) echo '[]' >"$out/assets/$file" ;;
      hollow) echo '{}' >"$out/assets/$file" ;;
      esac
      rc=0
      play "$route" || rc=$?
      if [ "$rc" -ne 1 ] || ! grep -q "^knotrush: cannot go on: .*${file#*/}" "$out/err"; then
        echo "$file $harm ($route): exit $rc, stderr:"
        cat "$out/err"
        failed=1
      fi
    done
  done
done
[ "$failed" = 0 ] && echo "bad assets ok"
exit $failed
