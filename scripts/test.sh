#!/usr/bin/env bash
# Builds everything and runs every test. Needs no display and no sound card.
#   1. the game and its tests (build/);
#   2. the same tests built with AddressSanitizer and UndefinedBehaviorSanitizer
#      (build-asan/): any finding fails its test;
#   3. the WebAssembly build (scripts/web.sh, build-web/), compared with the
#      native one program by program, when emscripten is there;
#   4. every fuzz target of the file readers for a minute (scripts/fuzz.sh,
#      build-fuzz/), when clang is there.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=disk

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
ctest --test-dir build --output-on-failure -j "$(nproc)"

if command -v emcc >/dev/null 2>&1; then
  scripts/web.sh --test
else
  echo "emscripten is missing: the WebAssembly build was not tested (scripts/install-deps.sh test installs it)"
fi

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRAVA_SANITIZE=ON >/dev/null
cmake --build build-asan -j "$(nproc)"
ASAN_OPTIONS=detect_stack_use_after_return=1:strict_string_checks=1 \
LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0" \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$(nproc)"

if command -v clang++ >/dev/null 2>&1; then
  scripts/fuzz.sh 60
else
  echo "clang++ is missing: the fuzz targets were not run (scripts/install-deps.sh test installs it)"
fi
