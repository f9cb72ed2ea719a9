#!/usr/bin/env bash
# The Treasure Climb's one-shot steps walked with the pinned clock, one process per moment, in a
# scratch copy of the assets where the climb is switched on: a player in a race at step 3 wins a
# regular level with the bot and stands on step 4, a one-shot step; the home screen then offers
# the one-shot level, which the bot wins in the one-shot game mode (the regular level number stays)
# and the player climbs to step 5. Another run loses the one-shot level: the next scene start
# eliminates the player, the climb menu shows the fall and ends the race, and play goes back to the
# regular levels.
set -euo pipefail
knotrush=$1
src=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cp -r "$src/assets" "$out/assets"
python3 "$src/tests/e2e/switch_on_event.py" "$out/assets" events/treasureClimb.json
echo '{"home_enabled": true, "first_home_open_level": 0}' >"$out/remote.json"
read_save() { python3 "$src/tests/e2e/read_save.py" "$1" treasureClimbData; }
run() { # data dir, UTC clock, frames, extra options...
  local dir=$1 clock=$2 frames=$3
  shift 3
  "$knotrush" --headless --frames "$frames" --assets-dir "$out/assets" --data-dir "$dir" \
    --remote-config "$out/remote.json" --clock "$clock" --seed 5 --log "$@" >"$out/log" 2>&1 \
    || { echo "exit code $? at $clock"; cat "$out/log"; exit 1; }
}
bot() { # data dir, UTC clock, extra options...
  local dir=$1 clock=$2
  shift 2
  "$knotrush" --headless --autoplay --autoplay-levels 1 --assets-dir "$out/assets" --data-dir "$dir" \
    --remote-config "$out/remote.json" --clock "$clock" --seed 5 --log "$@" >"$out/bot" 2>&1 || true
}
# A race joined on a Tuesday (inside the first window of the week), the player at step 3 of ten.
climb='{"isStarted": true, "startTime": "03/03/2026 10:00:00", "isJoined": true, "joinTime": "03/03/2026 16:00:00",
  "didShowReadyPopup": true, "eventTryCount": 1, "usersData": [
  {"profileIndex": -1, "avatarId": 0, "userId": -1, "slotIndex": 0, "levelIndex": 3, "lastDisplayedLevelIndex": 3,
   "sessionLevel": 1, "joinTime": "03/03/2026 16:00:00"},
  {"profileIndex": 1, "avatarId": 2, "userId": 7, "slotIndex": 1, "levelIndex": 0, "lastDisplayedLevelIndex": 0,
   "sessionLevel": 1, "joinTime": "03/03/2026 16:00:00"}]}'
for dir in win lose; do
  run "$out/$dir" 2026-03-03T17:00:00Z 10
  python3 "$src/tests/e2e/seed_save.py" "$out/$dir" level=25 "treasureClimbData=$climb"
done
player() { read_save "$1" | python3 -c "
import ast, sys
r = ast.literal_eval(sys.stdin.read())
p = [u for u in r['usersData'] if u['userId'] == -1]
print(p[0]['levelIndex'] if p else 'none', p[0]['isEliminated'] if p else '', r['oneShotLevelIndex'])"; }
level() { python3 "$src/tests/e2e/read_save.py" "$1" level; }
# A regular level won: step 4, a one-shot step.
bot "$out/win" 2026-03-03T17:05:00Z
grep -q "won in" "$out/bot" || { echo "the bot did not win the regular level"; cat "$out/bot"; exit 1; }
[ "$(player "$out/win")" = "4 False 0" ] || { echo "the regular win did not climb: $(player "$out/win")"; exit 1; }
[ "$(level "$out/win")" = 26 ] || { echo "the regular win did not raise the level"; exit 1; }
# On step 4 the home screen offers the one-shot level: played in its own mode, won, step 5; the
# regular level number stays and the cursor moved on.
bot "$out/win" 2026-03-03T17:10:00Z
grep -q "OneShotLevelSystem: playing one-shot level 'One-shot 1'" "$out/bot" \
  || { echo "no one-shot level was played"; cat "$out/bot"; exit 1; }
grep -q "won in" "$out/bot" || { echo "the bot did not win the one-shot level"; cat "$out/bot"; exit 1; }
[ "$(player "$out/win")" = "5 False 1" ] || { echo "the one-shot win did not climb: $(player "$out/win")"; exit 1; }
[ "$(level "$out/win")" = 26 ] || { echo "a one-shot win raised the regular level"; exit 1; }
# Back on a regular step the next level is a regular one again.
bot "$out/win" 2026-03-03T17:15:00Z
if grep -q "OneShotLevelSystem" "$out/bot"; then echo "a one-shot level off a one-shot step"; exit 1; fi
[ "$(player "$out/win")" = "6 False 1" ] || { echo "the next regular win did not climb: $(player "$out/win")"; exit 1; }
# The other run: step 4 reached, the one-shot level lost by the bot.
bot "$out/lose" 2026-03-03T17:05:00Z
bot "$out/lose" 2026-03-03T17:10:00Z --autoplay-strategy worst
grep -q "OneShotLevelSystem: playing one-shot level" "$out/bot" || { echo "no one-shot level to lose"; cat "$out/bot"; exit 1; }
grep -q "lost" "$out/bot" || { echo "the bot did not lose the one-shot level"; cat "$out/bot"; exit 1; }
# The next scene's start books the loss: the player is eliminated.
run "$out/lose" 2026-03-03T17:15:00Z 10
[ "$(player "$out/lose")" = "4 True 1" ] || { echo "the one-shot loss did not eliminate: $(player "$out/lose")"; exit 1; }
# At home the climb menu shows the fall and the race ends for the player (the fail popup's Continue
# closes it); play goes on with the regular levels and no one-shot level is offered again.
bot "$out/lose" 2026-03-03T17:20:00Z
if grep -q "OneShotLevelSystem" "$out/bot"; then echo "an eliminated player got a one-shot level"; exit 1; fi
grep -q "won in" "$out/bot" || { echo "the regular level after the loss was not won"; cat "$out/bot"; exit 1; }
read_save "$out/lose" | grep -q "'isJoined': False, 'joinTime': '', 'didShowReadyPopup': True, 'usersData': \[\]" \
  || { echo "the fall did not end the race: $(read_save "$out/lose")"; exit 1; }
[ "$(level "$out/lose")" = 27 ] || { echo "the regular level after the loss did not count"; exit 1; }
echo "treasure climb ok"
