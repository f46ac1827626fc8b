#!/usr/bin/env bash
# Builds the Debian package of the game: a Release build for /usr in
# build-package/, packed by CPack from the same install rules as
# `cmake --install`. Prints the path of the .deb it made.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh package
# Always from a fresh folder: a package is built from the sources as they
# stand, never from objects an earlier, interrupted build left behind.
rm -rf build-package
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DKESTRAVA_BUILD_TESTS=OFF >/dev/null
cmake --build build-package -j "$(nproc)"
(cd build-package && cpack >/dev/null)
ls "$PWD"/build-package/kestrava_*.deb
