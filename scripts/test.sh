#!/usr/bin/env bash
# The test build: installs what playing and testing need (setup.sh --test), builds everything into
# build-test/ (or $KNOT_BUILD_DIR) with the debug tools, the tests and the benchmarks on and warnings
# as errors, and runs every test in parallel. Its own folder, so that it and the player's build/
# of play.sh each rebuild only what changed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" --test
build=${KNOT_BUILD_DIR:-$root/build-test}
KNOT_BUILD_DIR=$build KNOT_CMAKE_ARGS="-DKNOT_WERROR=ON -DKNOT_DEBUG_TOOLS=ON -DKNOT_BUILD_TESTS=ON \
-DKNOT_BUILD_BENCH=ON ${KNOT_CMAKE_ARGS:-}" "$root/scripts/build.sh"
cd "$build"
ctest -j"${KNOT_JOBS:-$(nproc)}" --output-on-failure --timeout 600
