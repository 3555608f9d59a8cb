#!/usr/bin/env bash
# Fresh Debian 12 machine to a full test run: packages, configure, build, ctest; then the whole
# suite again built with AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")"
./setup-deps.sh
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
jobs="$(nproc)"
# Tests never touch the player's real data folder.
export GAME_DATA_DIR="$(pwd)/build/test-user-data"
rm -rf "$GAME_DATA_DIR"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs" --timeout 600

# The sanitizer run: any leak, invalid access or undefined behaviour fails its test.
export GAME_DATA_DIR="$(pwd)/build-asan/test-user-data"
rm -rf "$GAME_DATA_DIR"
# -O1 with line tables only: a much quicker build, still with full stack traces.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
  -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" -DENABLE_SANITIZERS=ON -DBUILD_BENCHMARKS=OFF
cmake --build build-asan -j"$jobs"
# Mesa unloads its driver at exit, which leaves the driver's own leaks without a name; loaded up
# front it stays, so the suppression file can name it. That needs ASan's link-order check off.
driver="$(ls /usr/lib/*/dri/swrast_dri.so 2>/dev/null | head -n1 || true)"
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=1:detect_stack_use_after_return=0:verify_asan_link_order=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$(pwd)/tests/lsan-suppressions.txt"
LD_PRELOAD="$driver" ctest --test-dir build-asan --output-on-failure -j"$jobs" --timeout 900
