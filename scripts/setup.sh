# Sourced by play.sh and test.sh: installs what is missing on a Debian
# machine, fetches the artwork source and builds the game into build/.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build"

# What the game's build needs, and (with "test") what the tests need on top.
# korvalembitrus-art reads WebP and HEIC through gdk-pixbuf's loaders for them.
# The package check runs devscripts' hardening-check; the release zips the
# browser folder; the format and one-home checks and the release list the
# checkout's files with git (a minimal Debian root has none).
# The desktop's read aloud talks to speech-dispatcher through libspeechd.
packages=(cmake g++ make pkgconf libsdl2-dev librsvg2-dev libxml2-dev nlohmann-json3-dev zlib1g-dev libpng-dev
          hershey-fonts-data console-setup-linux webp-pixbuf-loader heif-gdk-pixbuf libspeechd-dev)
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev clang clang-format libclang-rt-14-dev
               xvfb xdotool openbox python3 python3-pil python3-xlib valgrind
               dpkg-dev file lintian desktop-file-utils appstream libheif-examples imagemagick
               devscripts zip git)

install_missing() {
    local missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed' ||
            missing+=("$package")
    done
    command -v npm >/dev/null || missing+=(nodejs npm)
    [ ${#missing[@]} -eq 0 ] && return
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends \
        "${missing[@]}"
}

fetch_artwork_source() {
    if [ ! -d "$root/tools/artwork/node_modules" ] ||
        [ "$root/tools/artwork/package-lock.json" -nt "$root/tools/artwork/node_modules" ]; then
        npm ci --prefix "$root/tools/artwork" --no-audit --no-fund
        touch "$root/tools/artwork/node_modules"
    fi
}

install_test_packages() {
    install_missing "${packages[@]}" "${test_packages[@]}"
}

# The play build leaves the build's options as they are: the first time, no
# tests and warnings not errors; after test.sh, the test build it left.
# The test build turns the tests on and makes warnings errors.
setup() {
    local options=()
    if [ "${1:-}" = test ]; then
        install_test_packages
        options=(-DAK_TESTS=ON -DAK_WERROR=ON)
    else
        install_missing "${packages[@]}"
    fi
    fetch_artwork_source
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}"
    cmake --build "$build" -j "$(nproc)"
}

# The browser version, from build/'s data files and icons, into build/www:
# the one web build that play_web.sh serves and test_web.sh tests.
web="$build/www"
build_web() {
    install_missing emscripten
    # The page's zip library, at the version its lock file pins.
    if [ ! -d "$root/web/node_modules" ] ||
        [ "$root/web/package-lock.json" -nt "$root/web/node_modules" ]; then
        npm ci --prefix "$root/web" --no-audit --no-fund
        touch "$root/web/node_modules"
    fi
    cmake -S "$root" -B "$build" -DAK_WEB=ON
    cmake --build "$build" --target web -j "$(nproc)"
}
