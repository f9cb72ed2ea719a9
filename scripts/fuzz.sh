#!/usr/bin/env bash
# Builds the fuzz targets of tools/fuzz with clang (libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer) into build-fuzz/ and runs each for $KNOT_FUZZ_SECONDS seconds
# (default 15) from its seed corpus, tools/fuzz/corpus/<name>/. Fails on a crash or a failed
# check; the input that caused it is kept in build-fuzz/findings/. The seed corpus is only read.
# Installs what is missing first (clang and its runtime among it).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KNOT_FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${KNOT_FUZZ_SECONDS:-15}
"$root/scripts/setup.sh" --test
# The compiler is chosen at the first configure; warnings are the normal build's business.
CC=clang CXX=clang++ KNOT_BUILD_DIR=$build \
  KNOT_CMAKE_ARGS="-DKNOT_FUZZ=ON -DKNOT_SANITIZE=ON -DKNOT_BUILD_TESTS=OFF -DKNOT_BUILD_BENCH=OFF" \
  "$root/scripts/build.sh" --target fuzzers

findings=$build/findings
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$findings"
failed=0
for target in "$build"/fuzz_*; do
  name=${target##*/fuzz_}
  seeds=("$root/tools/fuzz/corpus/$name")
  # The authored levels are good seeds for the level-file parser.
  [ "$name" != levelfile ] || seeds+=("$root/assets/levels")
  # And the shipped scenes and templates for their reader.
  [ "$name" != scene ] || seeds+=("$root/assets/scenes" "$root/assets/prefabs")
  mkdir "$work/$name"
  # New inputs go to the first folder, a scratch one, so the committed corpus stays as it is.
  if "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$findings/$name-" "$work/$name" "${seeds[@]}" >"$work/$name.log" 2>&1; then
    echo "fuzz $name: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$work/$name.log" |
      grep -o '[0-9]*$') runs in ${seconds}s, no finding"
  else
    echo "fuzz $name: FAILED"
    tail -n 60 "$work/$name.log"
    failed=1
  fi
done
exit $failed
