#!/usr/bin/env bash
# Builds the web version of the game into build/web (orvane.html, .js, .wasm, .data), with the C
# libraries from tools/web-libs.sh. Prints nothing but the build's own lines.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/install-deps.sh
orvane_install_missing emscripten dpkg-dev tcl make
libs="$(tools/web-libs.sh | tail -1)"
# Debian's emcc finds its JavaScript optimiser's parser (acorn) only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANE_WEB_LIBS="$libs" >/dev/null
cmake --build build/web -j "${ORVANE_BUILD_JOBS:-6}" --target orvane
