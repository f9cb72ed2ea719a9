#!/usr/bin/env bash
# Fails, listing them, when clang-format (with the repository's .clang-format) would change any
# C++ file of the tree. `scripts/check-format.sh --fix` formats them instead.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
# Only tracked sources: build folders (generated files) are not tracked, and fuzz seeds are data.
mapfile -t files < <(git ls-files -- '*.h' '*.hpp' '*.cpp' '*.cc' ':(exclude)tools/fuzz/corpus/**')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
mapfile -t bad < <(printf '%s\0' "${files[@]}" | xargs -0 -P"$(nproc)" -n1 \
  sh -c 'clang-format --dry-run --Werror "$0" >/dev/null 2>&1 || echo "$0"' | sort)
if [ ${#bad[@]} -gt 0 ]; then
  printf '%s\n' "${bad[@]}"
  echo "${#bad[@]} file(s) are not formatted; run scripts/check-format.sh --fix" >&2
  exit 1
fi
