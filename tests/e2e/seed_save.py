#!/usr/bin/env python3
"""Changes fields of the "Save" text in a data dir's preference store, as an earlier session left
them; each value is JSON.

    seed_save.py DATA_DIR NAME=JSON...
"""
import json
import os
import sqlite3
import sys

db = sqlite3.connect(os.path.join(sys.argv[1], "preferences.db"))
save = json.loads(db.execute("SELECT value FROM preferences WHERE key = 'Save'").fetchone()[0])
for kv in sys.argv[2:]:
    k, v = kv.split("=", 1)
    save[k] = json.loads(v)
db.execute("UPDATE preferences SET value = ? WHERE key = 'Save'", (json.dumps(save),))
db.commit()
