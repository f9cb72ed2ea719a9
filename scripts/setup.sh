#!/usr/bin/env bash
# Installs the Debian packages that are missing, through apt-get (with sudo when not run as root).
#   setup.sh          what building and playing the game needs (scripts/play.sh)
#   setup.sh --test   that and the test, benchmark and fuzz tools (scripts/test.sh, scripts/fuzz.sh)
#   setup.sh --list [--test]   prints the package names, one a line, and installs nothing
# The game: the compiler and build tools, SDL2 and its image, font and mixer libraries, the fonts,
# Box2D, JSON, SQLite, curl, OpenSSL and zlib; xdg-utils opens the support mail's link with the
# desktop's mail handler.
# The tests: Dear ImGui (the test build's debug panel), GoogleTest and GoogleMock, Google Benchmark, Debian's python3 (the e2e scripts' helper
# language) with python3-pil (tools/art/make_art.py draws the interface art), clang-format (the
# format check), xvfb and xauth (the window under xvfb-run); clang, its runtime (libFuzzer, the
# sanitizers) and llvm (the symbolizer of readable sanitizer reports) for the fuzz targets.
set -euo pipefail
play=(
  cmake ninja-build g++ ccache pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core fonts-comfortaa
  libbox2d-dev nlohmann-json3-dev libsqlite3-dev libcurl4-openssl-dev libssl-dev zlib1g-dev
  xdg-utils
)
test=(
  libimgui-dev libgtest-dev libgmock-dev libbenchmark-dev python3 python3-pil clang-format xvfb xauth xdotool
  clang libclang-rt-dev llvm
)
list=false
packages=("${play[@]}")
for arg in "$@"; do
  case $arg in
  --test) packages+=("${test[@]}") ;;
  --list) list=true ;;
  *)
    echo "usage: setup.sh [--test] [--list]" >&2
    exit 2
    ;;
  esac
done
if $list; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  # Through env, since sudo does not pass the caller's environment on. Recommended packages are left
  # out: what the game and the tests use is named above (CI runs them with only these packages'
  # commands, and their dependencies', on PATH).
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
fi
