#!/usr/bin/env bash
# Builds the game and starts it. Arguments go to the game (e.g. --dir PATH).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh play
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
exec build/bin/kestrava "$@"
