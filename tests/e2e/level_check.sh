#!/usr/bin/env bash
# Every authored level passes the level checker. Arguments: <knotrush path> <source dir>.
set -euo pipefail
checker="$(dirname "$1")/level-check"
"$checker" --all "$2/assets/levels"
