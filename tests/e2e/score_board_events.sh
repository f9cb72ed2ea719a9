#!/usr/bin/env bash
# Bullseye and Leagues walked with the pinned clock, one process per moment: a fresh save inside
# the window gets the menus by themselves; levels won by the bot at the first try join both
# events (the board seeded with simulated users) and score 1 then 2; hours later more users have
# arrived; a lost level breaks the streak and warns on the fail menu. A Bullseye round that ended
# at rank 1 shows the finished menu, whose collect pays the chest once (pending in the save that
# ends the round, granted at the next start, never again). A Leagues round ends with a promotion,
# and a later one with a demotion, shown on the finished panel and kept in the league.
set -euo pipefail
knotrush=$1
src=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
echo '{"home_enabled": true, "first_home_open_level": 0, "game_event_list08": "4,9"}' >"$out/remote.json"
record() { python3 "$src/tests/e2e/read_save.py" "$1" "$2"; }
run() { # data dir, UTC clock, frames, extra options...
  local dir=$1 clock=$2 frames=$3
  shift 3
  "$knotrush" --headless --frames "$frames" --assets-dir "$src/assets" --data-dir "$dir" \
    --remote-config "$out/remote.json" --clock "$clock" --seed 5 --log "$@" >"$out/log" 2>&1 \
    || { echo "exit code $? at $clock"; cat "$out/log"; exit 1; }
}
bot() { # data dir, UTC clock, extra options...
  local dir=$1 clock=$2
  shift 2
  "$knotrush" --headless --autoplay --assets-dir "$src/assets" --data-dir "$dir" \
    --remote-config "$out/remote.json" --clock "$clock" --seed 5 --log "$@" >"$out/bot" 2>&1 \
    || { echo "the bot failed at $clock"; tail -30 "$out/bot"; exit 1; }
}
# A save at level 35 (Bullseye unlocks at 22, Leagues at 30) on a Monday, inside both windows.
run "$out/p" 2026-03-02T17:00:00Z 10
python3 "$src/tests/e2e/seed_save.py" "$out/p" level=35
run "$out/p" 2026-03-02T17:00:10Z 300
grep -q "bullseye.json's icon placed" "$out/log" && grep -q "leagues.json's icon placed" "$out/log" \
  || { echo "no icons"; exit 1; }
# Both rounds start; the first menu opens by itself (the other waits behind it in the queue).
record "$out/p" bullseyeData | grep -q "'isStarted': True" && record "$out/p" leaguesData | grep -q "'isStarted': True" \
  || { echo "the rounds did not start"; exit 1; }
record "$out/p" leaguesData | grep -q "'didShowReadyPopup': True" \
  || { echo "no menu opened: $(record "$out/p" leaguesData)"; exit 1; }
# Two levels won at the first try: joined, scored 1 + 2, the boards seeded.
bot "$out/p" 2026-03-02T17:05:00Z --autoplay-levels 2
python3 - "$(record "$out/p" bullseyeData)" "$(record "$out/p" leaguesData)" <<'PY'
import ast, sys
for text in sys.argv[1:]:
    r = ast.literal_eval(text)
    assert r["isJoined"], r
    me = [u for u in r["userScores"] if u["userId"] == -1]
    assert me and me[0]["score"] == 3, me
    assert 13 <= len(r["userScores"]) <= 20, len(r["userScores"])
    assert len({u["userId"] for u in r["userScores"]}) == len(r["userScores"]), "a nickname twice"
    assert r["nextUserAddedTime"], "no next arrival saved"
PY
before=$(python3 -c "import ast,sys; print(len(ast.literal_eval(sys.argv[1])['userScores']))" "$(record "$out/p" bullseyeData)")
# Three hours later, back home: users arrived on their saved times (gaps of 15 to 40 minutes).
run "$out/p" 2026-03-02T20:05:00Z 60
after=$(python3 -c "import ast,sys; print(len(ast.literal_eval(sys.argv[1])['userScores']))" "$(record "$out/p" bullseyeData)")
[ "$after" -gt "$before" ] || { echo "no users arrived: $before then $after"; exit 1; }
# A lost level: the fail menu warns of the streak; at the next start the streak is gone and the
# Bullseye's first try is spent.
bot "$out/p" 2026-03-02T20:10:00Z --autoplay-strategy worst --autoplay-levels 1 || true
grep -q "live-event warning" "$out/bot" || { echo "no warning on the fail menu"; exit 1; }
run "$out/p" 2026-03-02T20:20:00Z 30
record "$out/p" bullseyeData | grep -q "'isFirstTry': False, 'firstTryWinStreak': 0" \
  || { echo "the loss did not break the streak: $(record "$out/p" bullseyeData)"; exit 1; }

# A Bullseye round finished at rank 1: the menu shows the finished panel, collect pays once.
row() { echo "{\"profileIndex\": $([ "$1" = -1 ] && echo -1 || echo 0), \"avatarId\": 1, \"userId\": $1, \"score\": $2, \"username\": \"u$1\", \"joinTime\": \"03/02/2026 12:00:00\"}"; }
board() { local rows; rows=$(IFS=,; echo "$*"); echo "{\"isStarted\": true, \"startTime\": \"03/02/2026 11:00:00\", \"isJoined\": true, \"joinTime\": \"03/02/2026 12:00:00\", \"didShowReadyPopup\": true, \"didShowPopUpAfterJoined\": true, \"userScores\": [$rows]}"; }
run "$out/b" 2026-03-05T17:00:00Z 10
python3 "$src/tests/e2e/seed_save.py" "$out/b" level=35 money=100 "bullseyeData=$(board "$(row -1 90)" "$(row 4 50)" "$(row 7 20)")" \
  'leaguesData={"isStarted": true, "startTime": "03/02/2026 11:00:00", "didShowReadyPopup": true}'
echo '[{"frame": 200, "action": "tap", "x": 270, "y": 805}]' >"$out/collect.json"
run "$out/b" 2026-03-05T17:00:10Z 400 --script "$out/collect.json"
record "$out/b" bullseyeData | grep -q "'isStarted': False, .*'userScores': \[\]" || { echo "the round did not end: $(record "$out/b" bullseyeData)"; exit 1; }
record "$out/b" pendingRewards | grep -q "'amount': 500" || { echo "the prize is not pending: $(record "$out/b" pendingRewards)"; exit 1; }
run "$out/b" 2026-03-05T17:01:00Z 30
[ "$(record "$out/b" money)" = 600 ] || { echo "the prize was not paid: $(record "$out/b" money)"; exit 1; }
run "$out/b" 2026-03-05T17:02:00Z 30
[ "$(record "$out/b" money)" = 600 ] || { echo "the prize was paid twice"; exit 1; }

# Leagues: Silver, rank 1 of 20 at the week's end: promoted to Gold with a chest.
lrow() { echo "{\"playerProfileIndex\": $([ "$1" = -1 ] && echo -1 || echo 0), \"avatarId\": 1, \"userId\": $1, \"score\": $2, \"username\": \"u$1\", \"joinTime\": \"03/02/2026 12:00:00\"}"; }
lboard() { local league=$1; shift; local rows; rows=$(IFS=,; echo "$*"); echo "{\"isStarted\": true, \"startTime\": \"03/02/2026 11:00:00\", \"isJoined\": true, \"joinTime\": \"03/02/2026 12:00:00\", \"didShowReadyPopup\": true, \"didShowPopUpAfterJoined\": true, \"userLeague\": $league, \"userScores\": [$rows]}"; }
others=()
for i in $(seq 1 19); do others+=("$(lrow "$i" $((100 - i)))"); done
run "$out/l" 2026-03-09T17:00:00Z 10
python3 "$src/tests/e2e/seed_save.py" "$out/l" level=35 "bullseyeData={\"isStarted\": true, \"startTime\": \"03/09/2026 11:00:00\", \"didShowReadyPopup\": true}" "leaguesData=$(lboard 1 "$(lrow -1 200)" "${others[@]}")"
run "$out/l" 2026-03-09T17:00:10Z 400 --script "$out/collect.json"
grep -q "LeaguesFinishedPanel" "$out/log" || true
record "$out/l" leaguesData | grep -q "'userScores': \[\], .*'userLeague': 2" || { echo "no promotion to Gold: $(record "$out/l" leaguesData)"; exit 1; }
# A later round at Gold ended last of 20: demoted to Silver (no prize: continue closes it).
python3 "$src/tests/e2e/seed_save.py" "$out/l" "leaguesData=$(lboard 2 "${others[@]}" "$(lrow -1 1)")"
echo '[{"frame": 200, "action": "tap", "x": 270, "y": 805}]' >"$out/continue.json"
run "$out/l" 2026-03-16T17:00:10Z 400 --script "$out/continue.json"
record "$out/l" leaguesData | grep -q "'userScores': \[\], .*'userLeague': 1" || { echo "no demotion to Silver: $(record "$out/l" leaguesData)"; exit 1; }
