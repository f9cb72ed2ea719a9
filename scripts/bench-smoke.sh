#!/usr/bin/env bash
# Runs every benchmark program of a build (default build-test/, the test build) briefly, so they
# keep building and running: a tiny --benchmark_min_time, and only a crash or an exit code other
# than 0 or 1 fails.
# Exit 1 is a figure over its budget, which a short run on a busy machine may well give.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KNOT_BUILD_DIR:-$root/build-test}
shopt -s nullglob
benches=("$build"/bench_*)
[ ${#benches[@]} -gt 0 ] || { echo "no bench_* programs in $build" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
log=$tmp/log
failed=0
for bench in "${benches[@]}"; do
  [ -x "$bench" ] && [ -f "$bench" ] || continue
  set +e
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_DATA_HOME=$tmp/data \
    "$bench" --benchmark_min_time=0.01 >"$log" 2>&1
  rc=$?
  set -e
  case $rc in
  0) echo "${bench##*/}: ran, within budget" ;;
  1) echo "${bench##*/}: ran, over budget in the short run (not a failure here)" ;;
  *)
    echo "${bench##*/}: FAILED with exit code $rc"
    tail -n 40 "$log"
    failed=1
    ;;
  esac
done
exit $failed
