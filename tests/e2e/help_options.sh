#!/usr/bin/env bash
# The README's list of options is what --help prints, line for line; -h prints the same.
set -euo pipefail
knotrush=$1
source_dir=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# The lines between the README's two markers, without the code fence around them.
awk '/^<!-- knotrush --help: begin/ { inside = 1; next }
     /^<!-- knotrush --help: end/ { inside = 0 }
     inside && !/^```/' "$source_dir/README.md" >"$out/readme"
[ -s "$out/readme" ] || { echo "README.md has no knotrush --help block"; exit 1; }

"$knotrush" --help >"$out/help"
diff -u "$out/readme" "$out/help" || { echo "README.md's options differ from knotrush --help"; exit 1; }
"$knotrush" -h >"$out/short"
cmp -s "$out/help" "$out/short" || { echo "-h prints something else than --help"; exit 1; }

