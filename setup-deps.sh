#!/usr/bin/env bash
# Installs the Debian 12 packages the game and its tests need (skips what is present).
set -euo pipefail
PKGS="cmake g++ ninja-build pkg-config libsdl2-dev libsdl2-mixer-dev libgles-dev libegl-dev libgl1-mesa-dri
libbullet-dev libglm-dev libfreetype-dev libharfbuzz-dev libfribidi-dev nlohmann-json3-dev libsqlite3-dev
libssl-dev libicu-dev libstb-dev libfmt-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-noto-core xdg-utils"
missing=""
for p in $PKGS; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $missing
fi
