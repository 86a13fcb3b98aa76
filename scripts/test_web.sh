#!/usr/bin/env bash
# The browser version: builds it into build/www (the build play_web.sh
# serves) and plays it in the system's headless Chromium through Playwright,
# comparing the canvas with the headless backend's frames from build/; a
# child's finger on a tablet and a phone; read aloud over a game; then
# its delivery: offline play and install, loading, the bytes sent, and the
# same bytes from a build elsewhere; and the "Your pictures" panel against
# korvalembitrus-art from build/, and its saved sets, damaged ones too. (serve_web.py and play_web.sh on a taken
# port are a ctest, web.serve_web.) Needs build/ from test.sh.
source "$(dirname "$0")/setup.sh"
install_missing chromium
npm ci --prefix "$root/tests/web" --no-audit --no-fund
# Playwright needs Node.js 20 or newer and Debian 12 has 18: the tests run on
# the Node.js that tests/web/package-lock.json pins for this processor (the
# system's on a processor it has none for).
node=node
for pinned in "$root"/tests/web/node_modules/node-linux-*/bin/node; do
    [ -x "$pinned" ] && node=$pinned
done
build_web
for file in "$web"/korvalembitrus{,-art}.{wasm,js} "$web"/korvalembitrus.data "$web"/pictures.js "$web"/zip.js; do
    echo "size $(basename "$file"): $(stat -c %s "$file") bytes, gzipped $(stat -c %s "$file.gz")"
done
# The sizes the docs quote, each within 5 % of these.
python3 "$root/tests/web/doc_sizes.py" "$root" "$web"

frames="$build/web-frames" screenshots="$build/web-screenshots"
rm -rf "$frames"
status=0
"$build/tests/web/headless_frames" "$build/game" "$frames" || status=$?
[ "$status" -eq 1 ] || { echo "headless_frames: the script did not end with ESC ($status)"; exit 1; }
export NODE_PATH="$root/tests/web/node_modules"
timeout 300 "$node" "$root/tests/web/play_in_browser.js" "$web" "$frames" "$screenshots" \
    "$build/tests/web/headless_frames" "$build/game-tables.json"
timeout 300 "$node" "$root/tests/web/delivery.js" "$web" "$frames" "$screenshots"
timeout 300 "$node" "$root/tests/web/touch.js" "$web" "$frames" "$screenshots"
timeout 300 "$node" "$root/tests/web/voice.js" "$web" "$frames" "$build/web-spoken.txt"
timeout 300 "$node" "$root/tests/web/your_pictures.js" "$web" "$build" "$build/web-your-pictures" \
    "$screenshots"
timeout 300 "$node" "$root/tests/web/saved_sets.js" "$web" "$build" "$build/web-saved-sets" "$screenshots"

# The same bytes from a build in another directory, and no path of this
# machine's in any file of the site.
cmake --build "$build" --target web_elsewhere -j "$(nproc)" >/dev/null
elsewhere="$build/web-elsewhere/build/www"
for file in korvalembitrus.js korvalembitrus.wasm korvalembitrus.data korvalembitrus-art.js \
    korvalembitrus-art.wasm service-worker.js; do
    cmp "$web/$file" "$elsewhere/$file"
done
echo "ok   a build elsewhere gives the same bytes"
if grep -rlF "$root" "$web"; then
    echo "FAIL the files above hold a path of this machine"; exit 1
fi
echo "ok   no path of this machine in the site"
