#!/usr/bin/env bash
# The bot wins every main and loop level in one process from a fresh save, without a paid
# continue: each level starts from the same engine state whatever level ran before it, and the
# home screen comes in on its own level as a player meets it. Arguments: <knotrush path> <source dir>.
set -euo pipefail
knotrush=$1
src=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

count=$(python3 -c "import json,sys; d=json.load(open(sys.argv[1])); print(len(d['levelList']) + len(d['levelLoopList']))" "$src/assets/levels/database.json")
set +e
"$knotrush" --headless --autoplay --autoplay-levels "$count" --data-dir "$out/data" >"$out/lines" 2>"$out/err"
rc=$?
set -e
seq 1 "$count" | sed -E 's/^(.*)$/level \1: won in [0-9]+ taps/' >"$out/want"
paste -d '\t' "$out/want" "$out/lines" | while IFS=$'\t' read -r want got; do
  [[ "$got" =~ ^$want$ ]] || { echo "expected /$want/, got '$got'"; cat "$out/lines" "$out/err"; exit 1; }
done
[ "$(wc -l <"$out/lines")" -eq "$count" ] || { echo "not $count lines"; cat "$out/lines" "$out/err"; exit 1; }
[ "$rc" -eq 0 ] || { echo "exit code $rc"; cat "$out/err"; exit 1; }
echo "autoplay of every level in one run ok"
