#!/usr/bin/env bash
# The include rules hold for the tree, and the checker refuses includes that break them.
set -euo pipefail
src=$2
checker="$src/tools/layers/check_includes.py"
rules="$src/tools/layers/layers.rules"
python3 "$checker" --root "$src"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp"/src/{board/tap,board/boxes,common/input,common/items,frame/installers,ui/home,ui/meta}
touch "$tmp"/src/frame/installers/MainInstaller.h "$tmp"/src/board/boxes/BoxSystems.h \
    "$tmp"/src/board/boxes/BoxComponents.h "$tmp"/src/common/input/InputData.h \
    "$tmp"/src/ui/home/HomeSystems.h "$tmp"/src/ui/meta/CitySave.h "$tmp"/src/common/items/ItemsSave.h
cat > "$tmp"/src/board/tap/Tap.cpp <<'CPP'
#include "board/boxes/BoxComponents.h"
#include "common/input/InputData.h"
#include "frame/installers/MainInstaller.h"
#include "board/boxes/BoxSystems.h"
CPP
# A feature's operations on the save are its own; the shared economy's are in common.
cat > "$tmp"/src/ui/home/Home.cpp <<'CPP'
#include "common/items/ItemsSave.h"
#include "ui/meta/CitySave.h"
CPP
cat > "$tmp"/src/common/input/Input.cpp <<'CPP'
#include "ui/home/HomeSystems.h"
CPP
# The puzzle comes before the screens: its vocabulary is theirs, theirs is not its.
cat > "$tmp"/src/board/boxes/Boxes.cpp <<'CPP'
#include "ui/meta/MetaComponents.h"
CPP
touch "$tmp"/src/ui/meta/MetaComponents.h
if out=$(python3 "$checker" --root "$tmp" --rules "$rules"); then
    echo "the checker passed a tree with wrong includes"; exit 1
fi
echo "$out"
grep -q 'src/board/tap/Tap.cpp:3: "frame/installers/MainInstaller.h": the features layer may not include the frame layer' <<<"$out"
grep -q 'src/board/tap/Tap.cpp:4: "board/boxes/BoxSystems.h": src/board/boxes is another feature' <<<"$out"
grep -q 'src/ui/home/Home.cpp:2: "ui/meta/CitySave.h": src/ui/meta is another feature' <<<"$out"
grep -q 'src/common/input/Input.cpp:1: "ui/home/HomeSystems.h": the common layer may not include the features layer' <<<"$out"
grep -q 'src/board/boxes/Boxes.cpp:1: "ui/meta/MetaComponents.h": src/board may not include src/ui, an area after it' <<<"$out"
[ "$(grep -c 'break the layering' <<<"$out")" = 1 ] && grep -q '^5 include' <<<"$out"
