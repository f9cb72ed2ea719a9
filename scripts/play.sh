#!/usr/bin/env bash
# Set-up, build the game and its tools (what the README runs from build/) and start the game in a
# window. Arguments go to knotrush.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" --target programs
exec "${KNOT_BUILD_DIR:-$root/build}/knotrush" "$@"
