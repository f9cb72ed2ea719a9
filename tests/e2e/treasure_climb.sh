#!/usr/bin/env bash
# The Treasure Climb's one-shot steps walked with the pinned clock, one process per moment, in a
# scratch copy of the assets where the climb is switched on: a player in a race at step 3 wins a
# regular level with the bot and stands on step 4, a one-shot step; the home screen then offers
# the one-shot level, which the bot wins in the one-shot game mode (the regular level number stays)
# and the player climbs to step 5. Another run loses the one-shot level: the next scene start
# eliminates the player, the climb menu shows the fall and ends the race, and play goes back to the
# regular levels. A fresh save joins from the start popup; a player reaching the top third gets the
# prize once, even when the run stops before the claim; after the window the record is cleared.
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
# Joining: a fresh save at level 25 gets the start popup by itself; Start runs the staged search
# and joins the player and nine climbers with distinct names, and the next level starts at once.
run "$out/join" 2026-03-03T17:00:00Z 10
python3 "$src/tests/e2e/seed_save.py" "$out/join" level=25
echo '[{"frame": 100, "action": "tap", "x": 270, "y": 690}]' >"$out/start.json"
run "$out/join" 2026-03-03T17:00:10Z 900 --script "$out/start.json"
grep -q "treasureClimb.json's icon placed in Left" "$out/log" || { echo "no climb icon"; exit 1; }
grep -q "MainInstaller: scene 'game' installed" "$out/log" || { echo "joining did not start a level"; exit 1; }
read_save "$out/join" | python3 -c "
import ast, sys
r = ast.literal_eval(sys.stdin.read())
assert r['isStarted'] and r['isJoined'] and r['eventTryCount'] == 1 and r['didShowReadyPopup'], r
users = r['usersData']
assert len(users) == 10 and users[0]['userId'] == -1 and users[0]['slotIndex'] == 0, users
assert len({u['userId'] for u in users}) == 10, 'climbers share a name'
" || exit 1
# The prize: two climbers at the top, the player on step 9 (a one-shot step) wins the one-shot level
# and reaches the top third; at home the climb menu replays the climb, requests the rank-3 prize
# (kept pending in the save) and ends the race. A run stopped before the claim loses nothing: the
# next start pays the prize once, and the run after pays nothing more.
profile='playerData={"avatarID": 0, "name": "Tester", "initialized": true, "openedPopup": true}'
top='{"isStarted": true, "startTime": "03/03/2026 10:00:00", "isJoined": true, "joinTime": "03/03/2026 16:00:00",
  "didShowReadyPopup": true, "eventTryCount": 1, "rewardWinnerIds": [7, 8], "usersData": [
  {"profileIndex": 1, "avatarId": 2, "userId": 7, "slotIndex": 1, "levelIndex": 10, "lastDisplayedLevelIndex": 10,
   "sessionLevel": 1, "joinTime": "03/03/2026 16:00:00"},
  {"profileIndex": 1, "avatarId": 3, "userId": 8, "slotIndex": 2, "levelIndex": 10, "lastDisplayedLevelIndex": 10,
   "sessionLevel": 1, "joinTime": "03/03/2026 16:00:00"},
  {"profileIndex": -1, "avatarId": 0, "userId": -1, "slotIndex": 0, "levelIndex": 9, "lastDisplayedLevelIndex": 9,
   "sessionLevel": 1, "joinTime": "03/03/2026 16:00:00"}]}'
run "$out/prize" 2026-03-03T17:00:00Z 10
python3 "$src/tests/e2e/seed_save.py" "$out/prize" level=25 "treasureClimbData=$top" "$profile"
bot "$out/prize" 2026-03-03T17:05:00Z
grep -q "OneShotLevelSystem: playing one-shot level" "$out/bot" || { echo "no one-shot level at step 9"; cat "$out/bot"; exit 1; }
read_save "$out/prize" | grep -q "'rewardWinnerIds': \[7, 8, -1\]" || { echo "the player was not listed third: $(read_save "$out/prize")"; exit 1; }
money() { python3 "$src/tests/e2e/read_save.py" "$1" money; }
before=$(money "$out/prize")
cp -r "$out/prize" "$out/prize0"
run "$out/prize" 2026-03-03T17:10:00Z 400
grep -q "TreasureClimb: the player finished at rank 3; prize requested" "$out/log" || { echo "no prize"; exit 1; }
python3 "$src/tests/e2e/read_save.py" "$out/prize" pendingRewards | grep -q "'type': 5, 'amount': 100" \
  || { echo "the prize is not kept pending: $(python3 "$src/tests/e2e/read_save.py" "$out/prize" pendingRewards)"; exit 1; }
read_save "$out/prize" | grep -q "'isJoined': False, 'joinTime': '', 'didShowReadyPopup': True, 'usersData': \[\]" \
  || { echo "the race did not end with the prize: $(read_save "$out/prize")"; exit 1; }
run "$out/prize" 2026-03-03T17:15:00Z 30
[ "$(money "$out/prize")" = $((before + 100)) ] || { echo "the prize was not paid: $before -> $(money "$out/prize")"; exit 1; }
run "$out/prize" 2026-03-03T17:20:00Z 30
[ "$(money "$out/prize")" = $((before + 100)) ] || { echo "the prize was paid twice"; exit 1; }
# A run stopped at any frame of the menu's replay and result, then a start: the prize is paid
# exactly once (before the result the menu opens again and replays the rest).
for frames in 40 80 120 150 160 170 180 190 200 220 260 320; do
  rm -rf "$out/kill"
  cp -r "$out/prize0" "$out/kill"
  run "$out/kill" 2026-03-03T17:10:00Z "$frames"
  run "$out/kill" 2026-03-03T17:11:00Z 400
  run "$out/kill" 2026-03-03T17:12:00Z 30
  [ "$(money "$out/kill")" = $((before + 100)) ] || { echo "stopped at frame $frames: $before -> $(money "$out/kill")"; exit 1; }
  read_save "$out/kill" | grep -q "'isJoined': False" || { echo "stopped at frame $frames: the race did not end"; exit 1; }
done
# After the window (the next Monday) the record is cleared and no icon shows.
run "$out/win" 2026-03-09T17:00:00Z 30
if grep -q "treasureClimb.json's icon placed" "$out/log"; then echo "an icon after the window"; exit 1; fi
read_save "$out/win" | grep -q "'isStarted': False, 'startTime': '', 'isJoined': False" \
  || { echo "the climb was not cleared after the window: $(read_save "$out/win")"; exit 1; }
echo "treasure climb ok"
