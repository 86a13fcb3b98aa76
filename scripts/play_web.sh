#!/usr/bin/env bash
# Installs what is missing (emscripten too), builds the browser version into
# build-web/www and serves it on http://127.0.0.1:8000/ until Ctrl+C.
source "$(dirname "$0")/setup.sh"
setup
install_missing emscripten
cmake -S "$root" -B "$root/build-web" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DAK_WEB=ON -DAK_TESTS=OFF
cmake --build "$root/build-web" -j "$(nproc)"
echo "Play at http://127.0.0.1:${PORT:-8000}/"
exec python3 -m http.server --bind 127.0.0.1 --directory "$root/build-web/www" "${PORT:-8000}"
