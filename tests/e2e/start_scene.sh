#!/usr/bin/env bash
# Runs the game headless from the start scene: a new player reaches the game scene, the remote
# configuration can send them home (one that cannot be read is reported and changes nothing), a
# launch link is reported into the data dir's analytics file, and the group listing works
# without a display.
set -euo pipefail
knotrush=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

"$knotrush" --headless --frames 5 --data-dir "$out/new" --log >"$out/log" 2>&1
grep -q "MainInstaller: scene 'game' installed" "$out/log" || { echo "a new player did not reach the game scene"; cat "$out/log"; exit 1; }
[ -s "$out/new/preferences.db" ] || { echo "no preference store in the data dir"; exit 1; }

echo '{"home_enabled": true, "first_home_open_level": 0}' >"$out/remote.json"
"$knotrush" --headless --frames 5 --data-dir "$out/home" --remote-config "$out/remote.json" \
  --launch-url "knotrush://open?spring_race" --log >"$out/log" 2>&1
grep -q "HomeInstaller: scene 'home' installed" "$out/log" || { echo "the remote configuration did not open home"; cat "$out/log"; exit 1; }
grep -q "DeepLink EventName: spring_race" "$out/log" || { echo "the launch link was not logged"; exit 1; }
grep -q '"path":"/v3/event","type":"open_with_event","level":0,.*"stringVals":{"event_name":"spring_race"}' \
  "$out/home/walrus-spool.jsonl" \
  || { echo "the launch link was not recorded"; cat "$out/home/walrus-spool.jsonl" 2>/dev/null; exit 1; }

# A remote configuration that cannot be read is reported without --log and the game plays on
# with the built-in values.
printf '' >"$out/empty.json"
echo 'home_enabled: true' >"$out/text.json"
echo '[{"home_enabled": true}]' >"$out/list.json"
for bad in missing.json empty.json text.json list.json; do
  "$knotrush" --headless --frames 1 --data-dir "$out/bad" --remote-config "$out/$bad" 2>"$out/err" \
    || { echo "an unreadable remote configuration ($bad) stopped the game"; cat "$out/err"; exit 1; }
  [ "$(grep -c "Remote: .*using the built-in values" "$out/err")" -eq 1 ] \
    || { echo "an unreadable remote configuration ($bad) was not reported in one line"; cat "$out/err"; exit 1; }
done

SDL_VIDEODRIVER=none "$knotrush" --list-groups game >"$out/groups"
grep -q "^key 0 " "$out/groups" && grep -q "^key 3 " "$out/groups" || { echo "--list-groups game printed no groups"; cat "$out/groups"; exit 1; }
"$knotrush" --list-groups oneshot | grep -q "^key 2 " && { echo "one-shot mode lists a key 2 group"; exit 1; }
set +e
"$knotrush" --list-groups nowhere >/dev/null 2>&1
rc=$?
set -e
[ "$rc" -eq 2 ] || { echo "--list-groups nowhere gave exit code $rc, expected 2"; exit 1; }
echo "start scene ok"
