#!/usr/bin/env bash
# run.sh BUILD SCRATCH   installs BUILD (the player's build) stripped into SCRATCH/prefix, as a
# player gets it, and runs every other script of this folder against the installed game:
# `<script> <installed knotrush> <source dir>`, like the e2e scripts, so a check written for the
# test build's e2e folder runs here too when it takes the binary's path. Prints the install's size.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$1
scratch=$2
prefix=$scratch/prefix
rm -rf "$prefix"
cmake --install "$build" --strip --prefix "$prefix" >"$scratch/install.log"
knotrush=$prefix/bin/knotrush
[ -x "$knotrush" ] || { echo "not installed: $knotrush"; cat "$scratch/install.log"; exit 1; }
echo "installed into $prefix: $(du -sm "$prefix" | cut -f1) MB"
failed=0
for check in "$root"/tests/player/*.sh; do
  [ "$check" != "$root/tests/player/run.sh" ] || continue
  name=${check##*/}
  if (cd "$scratch" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_DATA_HOME=$scratch/data \
    bash "$check" "$knotrush" "$root") >"$scratch/${name%.sh}.log" 2>&1; then
    echo "${name%.sh}: $(tail -n 1 "$scratch/${name%.sh}.log")"
  else
    echo "${name%.sh}: FAILED"
    cat "$scratch/${name%.sh}.log"
    failed=1
  fi
done
exit $failed
