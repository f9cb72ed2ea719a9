#!/usr/bin/env bash
# Installs the Debian packages the game needs, only those that are missing, through apt-get (with
# sudo when not run as root). clang, its runtime (libFuzzer, the sanitizers) and llvm (the
# symbolizer for readable sanitizer reports) are for the fuzz targets and the sanitizer runs;
# python3-pil draws the interface art (tools/art/make_art.py); xdg-utils opens the support mail's
# link with the desktop's mail handler.
set -euo pipefail
packages=(
  cmake ninja-build g++ ccache pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core fonts-comfortaa
  libbox2d-dev nlohmann-json3-dev libsqlite3-dev libcurl4-openssl-dev libssl-dev zlib1g-dev
  libimgui-dev libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth clang-format python3
  clang libclang-rt-dev llvm python3-pil
  xdg-utils
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  # Through env, since sudo does not pass the caller's environment on.
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi
