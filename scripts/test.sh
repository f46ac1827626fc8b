#!/usr/bin/env bash
# Builds everything and runs every test. Needs no display and no sound card.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=disk
ctest --test-dir build --output-on-failure -j "$(nproc)"
