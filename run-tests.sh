#!/usr/bin/env bash
# Fresh Debian 12 machine to a full test run: packages, configure, build, ctest.
set -euo pipefail
cd "$(dirname "$0")"
./setup-deps.sh
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# Tests never touch the player's real data folder.
export GAME_DATA_DIR="$(pwd)/build/test-user-data"
rm -rf "$GAME_DATA_DIR"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure -j"$(nproc)" --timeout 600
