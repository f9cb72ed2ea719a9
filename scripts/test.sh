#!/usr/bin/env bash
# Set-up, build everything with warnings as errors, and run every test in parallel. The options
# are given on every run, so a build folder first configured by play.sh gets them too.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
export KNOT_CMAKE_ARGS="-DKNOT_WERROR=ON -DKNOT_BUILD_TESTS=ON ${KNOT_CMAKE_ARGS:-}"
"$root/scripts/build.sh"
cd "${KNOT_BUILD_DIR:-$root/build}"
ctest -j"${KNOT_JOBS:-$(nproc)}" --output-on-failure --timeout 600
