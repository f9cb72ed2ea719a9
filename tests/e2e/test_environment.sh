#!/usr/bin/env bash
# Every CTest entry, unit test cases and these scripts alike, runs with the dummy video and audio
# drivers and the build's own data folder, never the user's. Arguments: <knotrush path> <source dir>.
set -euo pipefail
build=$(dirname "$1")
# ctest writes Testing/Temporary/LastTest.log where it runs, even only listing: a scratch folder
# with the build's test list (whose includes name the build's files) keeps the build's log whole.
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cp "$build/CTestTestfile.cmake" "$out/"
cd "$out"
ctest --show-only=json-v1 | python3 -c '
import json, sys
want = ("SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "XDG_DATA_HOME=")
bad = []
tests = json.load(sys.stdin)["tests"]
for t in tests:
    env = [v for p in t.get("properties", []) if p["name"] == "ENVIRONMENT" for v in p["value"]]
    missing = [w for w in want if not any(v.startswith(w) for v in env)]
    if missing:
        bad.append(t["name"] + ": no " + ", ".join(missing))
if bad:
    print("\n".join(bad[:20]))
    sys.exit(f"{len(bad)} of {len(tests)} tests lack their environment")
print(f"ok: {len(tests)} tests")
'
