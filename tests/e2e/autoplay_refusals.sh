#!/usr/bin/env bash
# What the bot was asked for but cannot do is said on standard error, one line each, and the bot
# plays on: a power-up still locked on the save, and a continue the save has not the coins for.
set -euo pipefail
knotrush=$1
root=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
seed="$root/tests/e2e/seed_save.py"

# A new player's save: the hammer unlocks at a later level.
"$knotrush" --headless --frames 3 --data-dir "$out/new" >/dev/null 2>&1
"$knotrush" --headless --autoplay --autoplay-powerup hammer --data-dir "$out/new" >"$out/line" 2>"$out/err" ||
  { echo "locked hammer: exit code $?"; cat "$out/line" "$out/err"; exit 1; }
grep -Eqx "level 1: won in [0-9]+ taps" "$out/line" || { echo "locked hammer: $(cat "$out/line")"; exit 1; }
[ "$(wc -l <"$out/err")" -eq 1 ] && grep -q "Autoplay: the Hammer is locked on this save" "$out/err" ||
  { echo "a locked hammer should be told in one line:"; cat "$out/err"; exit 1; }

# No coins for a continue: the bot says so and gives up.
"$knotrush" --headless --frames 3 --data-dir "$out/poor" >/dev/null 2>&1
python3 "$seed" "$out/poor" money=0
"$knotrush" --headless --autoplay --autoplay-strategy worst --autoplay-continue --level 10 --data-dir "$out/poor" \
  >"$out/line" 2>"$out/err" || { echo "no coins: exit code $?"; cat "$out/line" "$out/err"; exit 1; }
grep -Eqx "level 10: lost \(OutOfSlots\) after [0-9]+ taps" "$out/line" || { echo "no coins: $(cat "$out/line")"; exit 1; }
[ "$(wc -l <"$out/err")" -eq 1 ] && grep -q "Autoplay: no continue was bought (.*0 coins on the save); giving up" "$out/err" ||
  { echo "a continue without the coins should be told in one line:"; cat "$out/err"; exit 1; }
# With the coins it pays and has nothing to tell.
python3 "$seed" "$out/poor" money=1000
"$knotrush" --headless --autoplay --autoplay-strategy worst --autoplay-continue --level 10 --data-dir "$out/poor" \
  >"$out/line" 2>"$out/err" || { echo "with coins: exit code $?"; cat "$out/line" "$out/err"; exit 1; }
grep -Eqx "level 10: lost \(OutOfSlots\) after [0-9]+ taps with a continue" "$out/line" ||
  { echo "with coins: $(cat "$out/line")"; exit 1; }
[ ! -s "$out/err" ] || { echo "a bought continue should need no word:"; cat "$out/err"; exit 1; }
echo "the bot tells what it cannot do"
