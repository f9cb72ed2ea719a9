#!/usr/bin/env python3
"""Prints the "Save" text of the preference store in a data dir, or with FIELD only that field's
value; exit code 1 when there is none.

    read_save.py DATA_DIR [FIELD]
"""
import os
import sqlite3
import sys

path = os.path.join(sys.argv[1], "preferences.db")
if not os.path.exists(path):
    sys.exit(1)
# Read-only, so looking never changes the file.
with sqlite3.connect(f"file:{path}?mode=ro", uri=True) as db:
    row = db.execute("SELECT value FROM preferences WHERE key = 'Save'").fetchone()
if row is None:
    sys.exit(1)
try:
    if len(sys.argv) > 2:
        import json
        print(json.loads(row[0])[sys.argv[2]])
    else:
        sys.stdout.write(row[0])
    sys.stdout.flush()
except BrokenPipeError:
    # The reader has what it wanted (grep -q stops at its match): not a failure of ours.
    os.dup2(os.open(os.devnull, os.O_WRONLY), sys.stdout.fileno())
