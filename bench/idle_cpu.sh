#!/usr/bin/env bash
# The window idling: the home screen with nothing moving, in a window under Xvfb, may use at most
# 25 % of one core. The game's CPU time (all its threads, user and system) is read from /proc
# over 10 s, after the screen has settled, and printed against the budget; a miss says
# "over budget" and exits 1. Arguments: [knotrush path, default build/knotrush] [repetitions, 1].
set -euo pipefail
knotrush=$(realpath "${1:-build/knotrush}")
repetitions=${2:-1}
budget=25
settle=4
seconds=10
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (package xvfb)"; exit 2; }

out=$(mktemp -d)
pid=
cleanup() {
  [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
  rm -rf "$out"
}
trap cleanup EXIT

# A player who has seen the home screen before: the profile popup that opens on the first visit
# is closed by its Done button in a headless run on the same save.
echo '{"home_enabled": true, "first_home_open_level": 0}' >"$out/remote.json"
echo '[{"frame": 60, "action": "tap", "x": 270, "y": 730}]' >"$out/done.json"
"$knotrush" --headless --frames 90 --data-dir "$out/data" --remote-config "$out/remote.json" \
  --script "$out/done.json" >"$out/seed.log" 2>&1

ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
figures=()
for ((run = 1; run <= repetitions; ++run)); do
  xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '"$1" --data-dir "$2" --remote-config "$3" --log >"$4" 2>&1 &
    echo $! >"$5"; wait' _ "$knotrush" "$out/data" "$out/remote.json" "$out/window.log" "$out/pid" &
  xvfb=$!
  for _ in $(seq 50); do [ -s "$out/pid" ] && break; sleep 0.1; done
  pid=$(cat "$out/pid")
  sleep "$settle"
  kill -0 "$pid" 2>/dev/null || { echo "the game did not stay open:"; cat "$out/window.log"; exit 2; }
  grep -q "HomeInstaller: scene 'home' installed" "$out/window.log" ||
    { echo "the home screen did not open:"; cat "$out/window.log"; exit 2; }
  before=$(cpu_ticks "$pid")
  start=$(date +%s.%N)
  sleep "$seconds"
  after=$(cpu_ticks "$pid")
  end=$(date +%s.%N)
  kill "$pid"
  wait "$xvfb" || true
  pid=
  rm -f "$out/pid"
  figure=$(awk -v t="$((after - before))" -v hz="$ticks" -v s="$start" -v e="$end" \
    'BEGIN {printf "%.1f", 100 * t / hz / (e - s)}')
  echo "run $run: $figure % of one core"
  figures+=("$figure")
done
median=$(printf '%s\n' "${figures[@]}" | sort -g | awk '{v[NR] = $1} END {
  print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2)}')
verdict=$(awk -v m="$median" -v b="$budget" 'BEGIN {print (m <= b ? "ok" : "over budget")}')
echo "home screen idle in a window: $median % of one core (median of $repetitions over ${seconds} s)," \
  "budget $budget %  $verdict"
[ "$verdict" = ok ]
