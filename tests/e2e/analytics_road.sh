#!/usr/bin/env bash
# Analytics along a player's road of ten levels on one save, one process per step: a fresh save
# wins its first level; moved on to level 12 with coins it loses there, buys a continue, loses again
# and gives up; wins level 12 with the hammer; wins 13 and 14 taking each reward through a watched
# video; buys a coin pack in the home screen's shop through the local store; joins the Balloon Race
# from its start popup; and wins 15 to 19 in the race. The road runs twice, on two fresh saves:
# with the outward back end, whose spool and analytics.jsonl must hold exactly the reports of the
# road in order, and with the logging back end, which must print the same operations as lines and
# report nothing outward. analytics_road_check.py holds the road's expected operations.
set -euo pipefail
knotrush=$1
root=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# Only the Balloon Race can run, and only where the road asks for it; the clock is pinned, so the
# road is the same on any date. The steps are a minute apart: one session, so the race's start
# popup opens by itself (a session start holds it back).
echo '{"game_event_list08": "-1"}' >"$out/none.json"
echo '{"first_rw_claim_level": 0, "game_event_list08": "-1"}' >"$out/video.json"
echo '{"home_enabled": true, "first_home_open_level": 0, "game_event_list08": "-1"}' >"$out/home.json"
echo '{"home_enabled": true, "first_home_open_level": 0, "game_event_list08": "13"}' >"$out/race.json"
# The shop button, then the first coin pack's buy button; the store completes the purchase.
echo '[{"frame": 100, "action": "tap", "x": 488, "y": 140}, {"frame": 140, "action": "tap", "x": 122, "y": 766}]' \
  >"$out/shop.taps"
echo '{"outcomes": ["complete"], "answerFrames": 5}' >"$out/shop.store"
# The race popup's Start button; its search for racers ends in the join, and the level opens.
echo '[{"frame": 100, "action": "tap", "x": 270, "y": 690}]' >"$out/start.taps"

road() { # data dir, back end: the bot's lines go to <dir>.out, the log to <dir>.log
  local d=$1 sinks=$2 step=0
  play() { # UTC clock, remote values, options...
    local clock=$1 remote=$2
    shift 2
    step=$((step + 1))
    "$knotrush" --headless --data-dir "$d" --analytics "$sinks" --log --clock "2026-03-02T$clock" \
      --remote-config "$out/$remote.json" "$@" >>"$d.out" 2>>"$d.log" ||
      { echo "$sinks road, step $step: exit code $?"; tail -20 "$d.log"; exit 1; }
  }
  play 15:00:00Z none --autoplay
  python3 "$root/tests/e2e/seed_save.py" "$d" level=12 lastPlayedLevelCount=11 money=1000
  play 15:01:00Z none --autoplay --autoplay-strategy worst --autoplay-continue
  play 15:02:00Z none --autoplay --autoplay-powerup hammer
  play 15:03:00Z video --autoplay --autoplay-levels 2 --autoplay-reward rewarded --rewarded-ad watched \
    --ad-load-seconds 0
  play 15:04:00Z home --frames 300 --script "$out/shop.taps" --store-script "$out/shop.store"
  play 15:05:00Z race --frames 600 --script "$out/start.taps"
  play 15:06:00Z race --autoplay --autoplay-levels 5
}
road "$out/tiny" tiny
road "$out/log" log
python3 "$root/tests/e2e/analytics_road_check.py" "$root" "$out/tiny" "$out/log"
echo "the road's reports are in the spool and analytics.jsonl, and in the log"
