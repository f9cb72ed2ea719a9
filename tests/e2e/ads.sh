#!/usr/bin/env bash
# Advertisements through the ad kit, headless. Ten levels by the bot from a fresh save under a
# remote configuration that makes interstitials due early: the interstitials show at exactly the
# level ends the pacing rules pick, the banner is shown in game scenes only and destroyed on each
# way home, the first home scene starts a session and the review is asked once at its level.
# Then a rewarded multiplier whose video is still loading: the bot waits at the spinner and takes
# the video once it is ready; and a session starts only after a long enough pause. Arguments: <knotrush path> <source dir>.
set -euo pipefail
knotrush=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

cat >"$out/remote.json" <<'JSON'
{"inter_start_level": 2, "inter_level_frequency": 2, "inter_interval_time": 0,
 "first_home_open_level": 4, "rate_us_level": 3}
JSON
"$knotrush" --headless --autoplay --autoplay-levels 10 --remote-config "$out/remote.json" \
  --data-dir "$out/data" --log >"$out/lines" 2>"$out/log" || { echo "the run failed"; cat "$out/lines" "$out/log"; exit 1; }
python3 - "$out/lines" "$out/log" <<'PY'
import re, sys
lines = open(sys.argv[1]).read().split("\n")[:-1]
log = open(sys.argv[2]).read().split("\n")
assert len(lines) == 10 and all(re.fullmatch(r"level \d+: won in \d+ taps", l) for l in lines), lines
won = [int(re.match(r"level (\d+)", l).group(1)) for l in lines]

# The pacing rules over the level ends: a win raises the level, then the end asks.
shown_at, last = [], -5
for n in won:
    level = n + 1
    if level > 2 and level - last >= 2:
        shown_at.append(level)
        last = level
got = [int(m.group(1)) for l in log for m in [re.search(r"ads: interstitial at level (\d+)", l)] if m]
# The run may stop at the last level's end before it is asked.
assert got in (shown_at, shown_at[:-1]), (got, shown_at)
shows = sum("ads: Fullscreen shown from" in l for l in log)
assert shows == len(got), (shows, got)

scene = None
banner_shown_in = set()
for l in log:
    m = re.search(r"(Main|Home)Installer: scene '(\w+)' installed", l)
    if m:
        scene = m.group(2)
    if "ads: banner shown" in l:
        banner_shown_in.add(scene)
assert banner_shown_in == {"game"}, banner_shown_in
homes = [i for i, l in enumerate(log) if "HomeInstaller: scene 'home' installed" in l]
assert homes, "no home scene"
for i in homes:  # the home scene's wrapper destroys the banner as it is built
    before = log[:i]
    last_game = max(j for j, l in enumerate(before) if "MainInstaller: scene 'game' installed" in l)
    assert any("ads: banner destroyed" in l for l in before[last_game:]), i
assert sum("session: a new session starts" in l for l in log) == 1
assert sum(l.endswith("RequestStoreReview") for l in log) == 1
assert any("review: launch answered NoError" in l for l in log)
print("interstitials at", got)
PY
# Every impression's revenue went into the lifetime value: the interstitials and each banner shown.
python3 - "$out/data/preferences.db" "$out/log" <<'PY'
import sqlite3, sys
log = open(sys.argv[2]).read()
want = 0.012 * log.count("ads: Fullscreen shown from") + 0.0008 * log.count("ads: banner shown")
row = sqlite3.connect(sys.argv[1]).execute(
    "SELECT value FROM preferences WHERE key = 'LtvManagerltv_storage_key'").fetchone()
assert row and abs(float(row[0]) - want) < 1e-4, (row, want)
PY

# The rewarded multiplier (offered from the first level) while the video is still loading: the kit
# takes 12 s to be ready, longer than the level.
echo '{"first_rw_claim_level": 0}' >"$out/video.json"
"$knotrush" --headless --autoplay --autoplay-reward rewarded --rewarded-ad watched --ad-load-seconds 8 \
  --remote-config "$out/video.json" --data-dir "$out/video" --log >"$out/line" 2>"$out/vlog" || { echo "the video run failed"; cat "$out/line" "$out/vlog"; exit 1; }
grep -Eqx "level 1: won in [0-9]+ taps" "$out/line" || { echo "video run: $(cat "$out/line")"; exit 1; }
wait=$(grep -n "Autoplay: waiting for the rewarded video to load" "$out/vlog" | head -1 | cut -d: -f1)
shown=$(grep -n "ads: Rewarded Video shown from main-rewarded (rw_claim_3x)" "$out/vlog" | head -1 | cut -d: -f1)
[ -n "$wait" ] && [ -n "$shown" ] && [ "$wait" -lt "$shown" ] || { echo "no wait at the spinner before the video"; cat "$out/vlog"; exit 1; }
# A session starts at the first home scene after more than "session_delay" (10) minutes away: the
# save says when the game last lost focus (game clock, UTC-5).
src=$2
echo '{"first_home_open_level": 0}' >"$out/home.json"
at() { "$knotrush" --headless --frames 20 --clock 2026-03-01T12:00:00Z --remote-config "$out/home.json" \
  --data-dir "$out/session" --log 2>&1 >/dev/null; }
at >/dev/null
for gap in 5 15; do
  python3 "$src/tests/e2e/seed_save.py" "$out/session" \
    "sessionData={\"lastSessionTime\": \"03/01/2026 06:$((60 - gap)):00\"}"
  starts=$(at | grep -c "session: a new session starts" || true)
  want=0
  [ "$gap" -gt 10 ] && want=1
  [ "$starts" -eq "$want" ] || { echo "$gap minutes away: $starts session starts, expected $want"; exit 1; }
done
echo "ads ok"
