#!/usr/bin/env bash
# Fresh Debian 12 machine to a running game: packages, configure, build, open the game's window.
set -euo pipefail
cd "$(dirname "$0")"
./setup-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target stab-the-hand
exec ./build/app/stab-the-hand
