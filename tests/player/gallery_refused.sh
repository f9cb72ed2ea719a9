#!/usr/bin/env bash
# The player's build has no debug tools: `--scene gallery` is refused with a line on standard error
# that says so (the usage follows it) and a non-zero exit, before anything runs.
# Arguments: <knotrush path> <source dir>.
set -euo pipefail
knotrush=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
set +e
"$knotrush" --headless --scene gallery --frames 1 --data-dir "$out/data" >"$out/out" 2>"$out/err"
rc=$?
set -e
[ "$rc" -ne 0 ] || { echo "the player's build opened the gallery"; exit 1; }
head -n 1 "$out/err" | grep -q "debug tool" ||
  { echo "the refusal's first line does not name the debug tools:"; cat "$out/err"; exit 1; }
[ ! -e "$out/data" ] || { echo "the refused run wrote a data folder"; exit 1; }
echo "--scene gallery refused (exit $rc): $(head -n 1 "$out/err")"
