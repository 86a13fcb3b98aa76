#!/usr/bin/env bash
# Installs what is missing (emscripten too), builds the browser version into
# build/www and serves it on http://127.0.0.1:8000/ (PORT=... for another
# port; --lan to let other machines in the network play too) until Ctrl+C.
source "$(dirname "$0")/setup.sh"
install_missing python3
serve=(python3 "$root/scripts/serve_web.py" --port "${PORT:-8000}" "$@" "$web")
# A taken port is told before the build, not after it.
"${serve[@]}" --check
setup
build_web
exec "${serve[@]}"
