#!/usr/bin/env python3
"""Switches a live event on, alone, in a scratch copy of the assets: its file becomes the holder's
only active event (and is listed among its events too, when it is not one of them yet).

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
holder["activeGameEvents"] = [event]
json.dump(holder, open(path, "w"))
