#!/usr/bin/env bash
# The committed interface art is what tools/art/make_art.py draws: it draws every picture afresh
# into a scratch folder and compares sizes and pixels with assets/art.
set -euo pipefail
src=$2
# Debian's interpreter, which has python3-pil; another python3 on PATH may not.
py=/usr/bin/python3
[ -x "$py" ] || py=python3
"$py" "$src/tools/art/make_art.py" --check
