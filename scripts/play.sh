#!/usr/bin/env bash
# The player's build: installs what playing needs (setup.sh), builds the game and its tools into
# build/ (or $KNOT_BUILD_DIR) optimised and without the debug tools, and starts the game in a
# window. Arguments go to knotrush. Every option of the player's build is given on every run, so a
# folder configured otherwise before becomes the player's build again.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
KNOT_CMAKE_ARGS="-DCMAKE_BUILD_TYPE=Release -DKNOT_DEBUG_TOOLS=OFF -DKNOT_BUILD_TESTS=OFF \
-DKNOT_BUILD_BENCH=OFF ${KNOT_CMAKE_ARGS:-}" "$root/scripts/build.sh" --target programs
exec "${KNOT_BUILD_DIR:-$root/build}/knotrush" "$@"
