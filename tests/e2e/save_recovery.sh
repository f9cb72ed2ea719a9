#!/usr/bin/env bash
# An unreadable save, found by the real game without --log: one line on standard error names
# where the text was kept, the game plays on from a new record and writes it.
set -euo pipefail
knotrush=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

"$knotrush" --headless --frames 3 --data-dir "$out/data" 2>"$out/err"
[ ! -s "$out/err" ] || { echo "a fresh start reported something"; cat "$out/err"; exit 1; }

store() { python3 -c "import sqlite3, sys; db = sqlite3.connect(sys.argv[1]); $1" "$out/data/preferences.db"; }
store "db.execute(\"UPDATE preferences SET value = 'not json' WHERE key = 'Save'\"); db.commit()"

"$knotrush" --headless --frames 30 --data-dir "$out/data" 2>"$out/err" \
  || { echo "an unreadable save stopped the game"; cat "$out/err"; exit 1; }
[ "$(wc -l <"$out/err")" -eq 1 ] && grep -q "DataManager: the save is unreadable; kept it under Save.corrupt.2" "$out/err" \
  || { echo "the unreadable save was not reported in one line"; cat "$out/err"; exit 1; }

kept=$(store "print(db.execute(\"SELECT value FROM preferences WHERE key LIKE 'Save.corrupt.%'\").fetchall())")
[ "$kept" = "[('not json',)]" ] || { echo "the unreadable save was not kept once: $kept"; exit 1; }
level=$(store "import json; print(json.loads(db.execute(\"SELECT value FROM preferences WHERE key = 'Save'\").fetchone()[0])['level'])")
[ "$level" = "1" ] || { echo "no new record was written (level $level)"; exit 1; }
echo "save recovery ok"
