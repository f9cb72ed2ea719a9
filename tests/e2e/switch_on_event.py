#!/usr/bin/env python3
"""Switches a live event on in a scratch copy of the assets: lists its file among the holder's
active events (and among its events too, when it is not one of them yet).

    switch_on_event.py ASSETS_DIR events/FILE.json
"""
import json
import os
import sys

path = os.path.join(sys.argv[1], "events", "gameEventHolder.json")
holder = json.load(open(path))
event = sys.argv[2]
if event not in holder["gameEvents"]:
    holder["gameEvents"].append(event)
if event not in holder["activeGameEvents"]:
    holder["activeGameEvents"].append(event)
json.dump(holder, open(path, "w"))
