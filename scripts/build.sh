#!/usr/bin/env bash
# Configures (once) and builds into build/ with ninja. Extra arguments go to cmake --build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KNOT_BUILD_DIR:-$root/build}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja ${KNOT_CMAKE_ARGS:-}
fi
cmake --build "$build" "$@"
