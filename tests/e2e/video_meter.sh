#!/usr/bin/env bash
# The Video Meter walked with the pinned clock, one process per moment, the fake ad screens
# answering by themselves: a save at level 10 inside a run gets the meter's popup by itself; in one
# visit five videos watched from the popup (tap the icon, then the watch button, the bar moving
# after each) reach the first two stops (2 and 3 videos), and each stop's reward popup pays once.
# A skipped video moves nothing; a kill before the bar arrives pays the stop at the next start.
# After the run the record is cleared.
set -euo pipefail
knotrush=$1
src=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cp -r "$src/assets" "$out/assets"
echo '{"home_enabled": true, "first_home_open_level": 0}' >"$out/remote.json"
read_save() { python3 "$src/tests/e2e/read_save.py" "$@"; }
run() { # data dir, UTC clock, frames, extra options...
  local dir=$1 clock=$2 frames=$3
  shift 3
  "$knotrush" --headless --frames "$frames" --assets-dir "$out/assets" --data-dir "$dir" \
    --remote-config "$out/remote.json" --clock "$clock" --seed 5 --log --ad-load-seconds 0 "$@" >"$out/log" 2>&1 \
    || { echo "exit code $? at $clock"; cat "$out/log"; exit 1; }
}
field() { # data dir, python expression over the save s
  python3 -c "import json, sys; s = json.load(sys.stdin); print($2)" < <(read_save "$1")
}
meter() { field "$1" "tuple(s['videoMeterEventData'][k] for k in ('videoMeterRewardCount', 'videoMeterLocalRewardCount', 'videoMeterWatchedAdsCount')) + (len(s['pendingRewards']),)"; }
# A first visit's profile popup and the day's wheel popup have been seen, so the meter's opens.
seed() { # data dir
  local seen
  seen=$(field "$1" "json.dumps(dict(s['playerData'], openedPopup=True))")
  python3 "$src/tests/e2e/seed_save.py" "$1" level=10 "playerData=$seen" \
    'spinEventData={"isStarted": true, "startTime": "03/02/2026 11:00:00", "spinCount": 0, "popupOpened": true}'
}
# Monday 12:00 on the game clock: inside the meter's run (Monday to Wednesday).
run "$out/m" 2026-03-02T17:00:00Z 10
seed "$out/m"
run "$out/m" 2026-03-02T17:00:10Z 120
grep -q "events/videoMeter.json's icon placed in Right" "$out/log" || { echo "no meter icon"; exit 1; }
[ "$(field "$out/m" "(s['videoMeterEventData']['isStarted'], s['videoMeterEventData']['popupOpened'])")" = "(True, True)" ] \
  || { echo "the run did not start with its popup: $(read_save "$out/m" videoMeterEventData)"; exit 1; }
# The icon (second in the Right column), then the watch button once the bar has arrived each time;
# a tap claims each stop's reward popup.
cat >"$out/watch.json" <<'JSON'
[{"frame": 40, "action": "tap", "x": 488, "y": 447},
 {"frame": 100, "action": "tap", "x": 270, "y": 682}, {"frame": 200, "action": "tap", "x": 270, "y": 682},
 {"frame": 360, "action": "tap", "x": 270, "y": 480},
 {"frame": 460, "action": "tap", "x": 270, "y": 682}, {"frame": 560, "action": "tap", "x": 270, "y": 682},
 {"frame": 660, "action": "tap", "x": 270, "y": 682},
 {"frame": 820, "action": "tap", "x": 270, "y": 480}]
JSON
coins=$(field "$out/m" "s['money']")
run "$out/m" 2026-03-02T17:01:00Z 900 --script "$out/watch.json" --rewarded-ad watched
[ "$(grep -c "rewarded video asked for rw_video_meter" "$out/log")" = 5 ] || { echo "not five videos"; exit 1; }
[ "$(meter "$out/m")" = "(2, 0, 5, 0)" ] || { echo "two stops not reached and paid: $(meter "$out/m")"; exit 1; }
[ "$(field "$out/m" "s['money'] - $coins")" = 50 ] || { echo "the first stop's 50 coins not paid once"; exit 1; }
# A skipped video moves nothing.
run "$out/s" 2026-03-02T17:00:00Z 10
seed "$out/s"
python3 "$src/tests/e2e/seed_save.py" "$out/s" \
  'videoMeterEventData={"isStarted": true, "startTime": "03/02/2026 11:00:00", "videoMeterLocalRewardCount": 1, "popupOpened": true}'
run "$out/s" 2026-03-02T17:00:10Z 300 --script "$out/watch.json" --rewarded-ad skipped
[ "$(meter "$out/s")" = "(0, 1, 0, 0)" ] || { echo "a skipped video moved the bar: $(meter "$out/s")"; exit 1; }
# A kill (frame 150) just after the first stop's last video: the stop is passed and its reward
# waits in the save; the next start grants it, once.
coins=$(field "$out/s" "s['money']")
run "$out/s" 2026-03-02T17:01:00Z 150 --script "$out/watch.json" --rewarded-ad watched
[ "$(meter "$out/s")" = "(1, 0, 1, 1)" ] || { echo "the stop was not recorded as the video ended: $(meter "$out/s")"; exit 1; }
run "$out/s" 2026-03-02T17:02:00Z 30
[ "$(meter "$out/s")" = "(1, 0, 1, 0)" ] && [ "$(field "$out/s" "s['money'] - $coins")" = 50 ] \
  || { echo "the killed stop was not paid once at the next start: $(meter "$out/s")"; exit 1; }
# After the run (Thursday) the record is cleared and no icon shows.
run "$out/m" 2026-03-05T17:00:00Z 30
if grep -q "events/videoMeter.json's icon placed" "$out/log"; then echo "an icon after the run"; exit 1; fi
[ "$(field "$out/m" "s['videoMeterEventData']['isStarted']")" = "False" ] || { echo "the run was not cleared"; exit 1; }
echo "video meter ok"
