#!/usr/bin/env bash
# scripts/build.sh applies the options it is given on every run, not only at the first configure:
# a folder configured without warnings as errors gets them when a later run asks, and keeps them.
# A plain configure is the player's build. Only configures; nothing is compiled.
# Arguments: <knotrush path> <source dir>.
set -euo pipefail
src=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
configure() { KNOT_BUILD_DIR=$out/build KNOT_CMAKE_ARGS=$1 "$src/scripts/build.sh" --target help >"$out/log" 2>&1 ||
  { cat "$out/log"; exit 1; }; }

configure ""
if grep -q -- '-Werror' "$out/build/build.ninja"; then echo "a plain configure builds with -Werror"; exit 1; fi
# A plain configure is the player's build: optimised, line tables only, no debug tools.
if grep -q -- '-DKNOT_DEBUG_TOOLS' "$out/build/build.ninja"; then echo "a plain configure has the debug tools"; exit 1; fi
grep -q -- '-O2 -g1 -DNDEBUG' "$out/build/build.ninja" || { echo "a plain configure is not -O2 -g1"; exit 1; }
configure "-DKNOT_WERROR=ON"
grep -q -- '-Werror' "$out/build/build.ninja" || { echo "-DKNOT_WERROR=ON given after the first configure was ignored"; exit 1; }
# Options not given keep what the folder had.
configure ""
grep -q -- '-Werror' "$out/build/build.ninja" || { echo "a later plain run dropped -DKNOT_WERROR=ON"; exit 1; }
echo ok
