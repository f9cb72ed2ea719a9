#!/usr/bin/env bash
# Set-up, build everything with warnings as errors, and run every test in parallel.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
export KNOT_CMAKE_ARGS="-DKNOT_WERROR=ON ${KNOT_CMAKE_ARGS:-}"
"$root/scripts/build.sh"
cd "${KNOT_BUILD_DIR:-$root/build}"
ctest -j"$(nproc)" --output-on-failure --timeout 600
