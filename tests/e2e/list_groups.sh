#!/usr/bin/env bash
# --list-groups prints every listed system of a scene, built or not, under headers whose counts
# match the lines below them, then a total.
set -euo pipefail
knotrush=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Prints "key N: entries built" per listed group from the listing, failing when a header's counts
# disagree with its lines, and "total: entries built" after them.
tally() {
  awk '
    function close_group() {
      if (key == "") return
      if (n != want || b != wantBuilt) { printf "key %s header says %d of %d, lines say %d of %d\n", key, wantBuilt, want, b, n; bad = 1 }
      printf "key %s: %d %d\n", key, n, b; all += n; allBuilt += b; key = ""
    }
    /^key [0-9]+ \([0-9]+ of [0-9]+ built\)$/ { close_group(); key = $2; wantBuilt = substr($3, 2); want = $5; n = 0; b = 0; next }
    /^key / { close_group(); next }
    /^  [+-] [A-Za-z]+ \((update|fixed|late|cleanup)\)/ { if (key == "") { print "entry outside a group: " $0; bad = 1 } n++; if ($1 == "+") b++; next }
    /^total: / { close_group(); if ($2 != allBuilt || $4 != all) { print "total line " $0 " does not add up"; bad = 1 } }
    END { close_group(); printf "total: %d %d\n", all, allBuilt; exit bad }
  ' "$1"
}

check() { # scene, expected "key N: entries" lines
  local scene=$1
  shift
  "$knotrush" --list-groups "$scene" >"$out/$scene"
  tally "$out/$scene" >"$out/$scene.tally" || { echo "$scene:"; cat "$out/$scene.tally"; exit 1; }
  local got
  got=$(sed -E 's/^(key [0-9]+: [0-9]+|total: [0-9]+) [0-9]+$/\1/' "$out/$scene.tally")
  [ "$got" = "$(printf '%s\n' "$@")" ] || { echo "$scene lists"; echo "$got"; echo "expected"; printf '%s\n' "$@"; exit 1; }
}

check game "key 0: 11" "key 1: 144" "key 2: 13" "key 3: 87" "total: 255"
check oneshot "key 0: 11" "key 1: 141" "key 3: 84" "total: 236"
check home "key 0: 9" "key 1: 63" "key 2: 125" "total: 197"

grep -qx '  + ScrewClickAndSelectSystem (update)' "$out/game" || { echo "a built system is not marked built"; exit 1; }
grep -qx '  - LockImageSpawnSystem (update)  \[not built\]' "$out/game" || grep -qx '  + LockImageSpawnSystem (update)' "$out/game" \
  || { echo "a listed system is missing"; exit 1; }
grep -q '^key 4' "$out/game" && { echo "a group outside the lists runs"; exit 1; }
grep -q '^total: [0-9]* of 255 built$' "$out/game" || { echo "no total line"; tail -1 "$out/game"; exit 1; }
"$knotrush" --list-groups game | cmp -s - "$out/game" || { echo "two listings differ"; exit 1; }
echo "list groups ok"
