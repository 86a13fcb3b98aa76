#!/usr/bin/env bash
# The browser version: builds it into build-web/www and plays it in the
# system's headless Chromium through Playwright, comparing the canvas with the
# headless backend's frames from build/; then the "Your pictures" panel
# against korvalembitrus-art from build/. Needs build/ from test.sh.
source "$(dirname "$0")/setup.sh"
install_missing emscripten chromium
npm ci --prefix "$root/tests/web" --no-audit --no-fund

web_build="$root/build-web"
cmake -S "$root" -B "$web_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DAK_WEB=ON -DAK_TESTS=OFF
cmake --build "$web_build" -j "$(nproc)"
for file in "$web_build"/www/korvalembitrus{,-art}.{wasm,js,data} "$web_build"/www/pictures.js; do
    echo "size $(basename "$file"): $(stat -c %s "$file") bytes, gzipped $(gzip -9c "$file" | wc -c)"
done

rm -rf "$web_build/frames"
status=0
"$build/tests/web/headless_frames" "$build/game" "$web_build/frames" || status=$?
[ "$status" -eq 1 ] || { echo "headless_frames: the script did not end with ESC ($status)"; exit 1; }
NODE_PATH="$root/tests/web/node_modules" timeout 300 \
    node "$root/tests/web/play_in_browser.js" "$web_build/www" "$web_build/frames" "$web_build/screenshots"
NODE_PATH="$root/tests/web/node_modules" timeout 300 \
    node "$root/tests/web/your_pictures.js" "$web_build/www" "$build" "$web_build/your-pictures" \
    "$web_build/screenshots"
