#!/usr/bin/env bash
# Configures and builds into build/ (or $KNOT_BUILD_DIR) with ninja. The configure step runs every
# time with the options in $KNOT_CMAKE_ARGS, so options given after the first configure take
# effect (options not given keep their cached values); with nothing changed it takes a fraction of
# a second and rebuilds nothing. Extra arguments go to cmake --build; $KNOT_JOBS caps the jobs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KNOT_BUILD_DIR:-$root/build}
generator=()
[ -f "$build/CMakeCache.txt" ] || generator=(-G Ninja)
# shellcheck disable=SC2086 # the options are separate words
cmake -S "$root" -B "$build" "${generator[@]}" --log-level=NOTICE ${KNOT_CMAKE_ARGS:-}
jobs=()
[ -z "${KNOT_JOBS:-}" ] || jobs=(-j "$KNOT_JOBS")
cmake --build "$build" "${jobs[@]}" "$@"
