#!/usr/bin/env bash
# The committed sounds and music are what tools/audio/make_audio.py makes: it makes every file
# afresh into a scratch folder and compares it with assets/audio.
set -euo pipefail
src=$2
py=/usr/bin/python3
[ -x "$py" ] || py=python3
"$py" "$src/tools/audio/make_audio.py" --check
