#!/usr/bin/env bash
# Installs the build into a temporary prefix, moves the prefix elsewhere (so nothing can point
# back into the build or source tree) and runs the installed game and tools from another folder:
# the picture must be the build tree's, and without the installed assets the game must refuse
# to start. Arguments: <knotrush path> <source dir>.
set -euo pipefail
knotrush=$1
build=$(dirname "$knotrush")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

cmake --install "$build" --prefix "$out/prefix" >"$out/install.log"
cp -a "$out/prefix" "$out/moved"
rm -rf "$out/prefix"
for f in bin/knotrush bin/board-shot bin/level-check share/knotrush/assets/scenes/start.json \
  share/knotrush/assets/levels/Level_3.json share/knotrush/assets/settings/setting.json; do
  [ -e "$out/moved/$f" ] || { echo "not installed: $f"; cat "$out/install.log"; exit 1; }
done
[ ! -e "$out/moved/bin/assets" ] || { echo "the assets were installed beside the binary"; exit 1; }

mkdir "$out/run"
cd "$out/run"
"$out/moved/bin/knotrush" --headless --level 3 --frames 60 --screenshot s.png --data-dir "$out/data"
[ -s s.png ] || { echo "the installed game wrote no screenshot"; exit 1; }
"$knotrush" --headless --level 3 --frames 60 --screenshot built.png --data-dir "$out/data-built"
cmp -s s.png built.png || { echo "the installed game draws another picture than the build tree's"; exit 1; }

"$out/moved/bin/level-check" --all >/dev/null || { echo "the installed level-check failed"; exit 1; }
"$out/moved/bin/board-shot" Level_3 shot.png >/dev/null 2>&1 || { echo "the installed board-shot failed"; exit 1; }
[ -s shot.png ] || { echo "the installed board-shot wrote no picture"; exit 1; }

# Without its assets the installed game says where it looked, on one line, and exits non-zero.
mv "$out/moved/share/knotrush/assets" "$out/hidden"
set +e
"$out/moved/bin/knotrush" --headless --frames 1 --data-dir "$out/data" >/dev/null 2>"$out/err"
rc=$?
set -e
[ "$rc" -ne 0 ] || { echo "the game started without its assets"; exit 1; }
[ "$(wc -l <"$out/err")" -eq 1 ] || { echo "not one line on stderr:"; cat "$out/err"; exit 1; }
grep -qF "$out/moved/share/knotrush/assets" "$out/err" || { echo "the message names no place tried:"; cat "$out/err"; exit 1; }
"$out/moved/bin/knotrush" --headless --level 3 --frames 60 --screenshot given.png --data-dir "$out/data" \
  --assets-dir "$out/hidden"
cmp -s s.png given.png || { echo "--assets-dir draws another picture"; exit 1; }
echo "install ok"
