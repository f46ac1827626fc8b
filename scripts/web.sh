#!/usr/bin/env bash
# Builds the game for WebAssembly with emscripten into build-web/
# (docs/web-build.md): the core, the console, the picture import, the
# balance report, the monkey and the tools that compare the two builds.
#   scripts/web.sh          build
#   scripts/web.sh --test   build, then run the tests that compare it with the
#                           native build (ctest --test-dir build-web)
#   scripts/web.sh --serve  build, then serve the game's site (build-web/site/)
#                           on this machine and print the address to open
# The native build it takes the game's data from, and compares itself with,
# is build/ (or KESTRAVA_NATIVE_BUILD); it is configured and the parts needed
# are built when missing. The libraries (giflib, libpng, libjpeg, zlib) are
# built from Debian's source packages by scripts/web-deps.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

test=0 serve=0
case "${1:-}" in
  "") ;;
  --test) test=1 ;;
  --serve) serve=1 ;;
  *) echo "usage: $0 [--test | --serve]" >&2; exit 2 ;;
esac

# Emscripten's JavaScript tools need Debian's node modules, whichever node
# comes first on the PATH.
export NODE_PATH=/usr/share/nodejs
command -v emcmake >/dev/null || { echo "emscripten is missing: scripts/install-deps.sh test installs it" >&2; exit 1; }

native=$(realpath -m "${KESTRAVA_NATIVE_BUILD:-build}")
compared=(kestrava_skills kestrava_media kestrava-console kestrava-monkey kestrava-balance kestrava-bout-timer
  kestrava-cp932-dump kestrava-replay-save-file kestrava-replay-settings kestrava-replay-skill-file kestrava-replay-record-format)
[ -f "$native/CMakeCache.txt" ] || cmake -S . -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$native" -j "$(nproc)" --target "${compared[@]}"

deps=$PWD/build-web/deps
scripts/web-deps.sh "$deps"

emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTRAVA_NATIVE_BUILD="$native" \
  -DCMAKE_PREFIX_PATH="$deps" -DCMAKE_FIND_ROOT_PATH="$deps" >/dev/null
cmake --build build-web -j "$(nproc)"

if [ "$test" -eq 1 ]; then
  ctest --test-dir build-web --output-on-failure -j "$(nproc)"
fi
if [ "$serve" -eq 1 ]; then
  exec python3 web/tools/serve.py build-web/site "${KESTRAVA_PORT:-8040}"
fi
