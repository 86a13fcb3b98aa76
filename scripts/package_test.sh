#!/usr/bin/env bash
# CI stage: the play build on a machine without the test packages, and the
# Debian package made from it, checked, installed, started, removed and
# started again from an unpacked copy. Runs as root (private mount namespace,
# dpkg); the packages it needs are installed by test.sh's set-up.
set -euo pipefail
if [ "$(id -u)" -ne 0 ]; then
    echo "Package test skipped: it needs root (a mount namespace, dpkg -i)"
    exit 0
fi

root=$(cd "$(dirname "$0")/.." && pwd)
work="$root/build-package"
# The game's tables, which the window checks read, from the test build.
export AK_GAME_TABLES="${AK_GAME_TABLES:-$root/build/game-tables.json}"
play="$work/play"
rm -rf "$work"
mkdir -p "$work"

# GoogleTest, Google Benchmark and Python hidden from the build: their
# files are covered by empty ones in a mount namespace of the build's own.
hidden=()
for package in libgtest-dev libgmock-dev googletest libbenchmark-dev; do
    if dpkg-query -W "$package" >/dev/null 2>&1; then
        while read -r path; do
            [ -f "$path" ] && hidden+=("$path")
        done < <(dpkg -L "$package")
    fi
done
unshare -m bash -euo pipefail -s "$root" "$play" "${#hidden[@]}" "${hidden[@]}" <<'INSIDE'
root=$1 play=$2 count=$3
shift 3
mount --make-rprivate /
for file in "${@:1:$count}"; do mount --bind /dev/null "$file"; done
for dir in /usr/lib/python3 /usr/lib/python3.*; do [ -d "$dir" ] && mount -t tmpfs none "$dir"; done
for program in /usr/bin/python3*; do mount --bind /dev/null "$program"; done
for file in /usr/include/gtest/gtest.h /usr/include/benchmark/benchmark.h; do
    if [ -s "$file" ]; then echo "$file is not hidden"; exit 1; fi
done
if /usr/bin/python3 -c '' 2>/dev/null; then echo "Python is not hidden"; exit 1; fi
echo "Play build with GoogleTest, Google Benchmark and Python hidden"
export PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin
start=$(date +%s)
cmake -S "$root" -B "$play" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$play" -j "$(nproc)" >/dev/null
echo "Play build: $(( $(date +%s) - start )) s"
INSIDE

# The files the game reads (the game's list), CREDITS and the program, and nothing else.
made=$(ls "$play/game" | sort)
expected=$(python3 -c 'import json, sys
print("\n".join(json.load(open(sys.argv[1]))["runtime_files"] + ["CREDITS", "korvalembitrus"]))' \
    "$AK_GAME_TABLES" | sort)
if [ "$made" != "$expected" ]; then
    diff <(echo "$expected") <(echo "$made")
    echo "The play build did not make the game's files"
    exit 1
fi
echo "The play build made all $(echo "$made" | wc -l) files"

# The release from the play build: the source tarball, the .deb and the
# browser folder that test_web.sh built, with their checksums.
cmake --build "$play" --target release >/dev/null
release="$play/release"
(cd "$release" && sha256sum -c SHA256SUMS)
for file in "$release"/*.tar.gz "$release"/*.deb "$release"/*.zip; do
    echo "Release file: $(basename "$file"), $(stat -c %s "$file") bytes"
done
deb=$(ls "$release"/korvalembitrus_*.deb)
dpkg-deb --field "$deb" Depends
lintian --display-info --fail-on error,warning "$deb" | tee "$work/lintian.txt"
if grep -q hardening "$work/lintian.txt"; then echo "lintian: hardening tags"; exit 1; fi
# Both programs as the package holds them (stripped). Debian 12's C start
# files carry no control-flow protection marks, so no program built on it
# can have them; hardening-check's other checks all apply.
dpkg -x "$deb" "$work/hardening"
hardening-check --nocfprotection "$work/hardening/usr/games/korvalembitrus" \
    "$work/hardening/usr/games/korvalembitrus-art"
"$work/hardening/usr/games/korvalembitrus-art" --version | grep -qx "korvalembitrus-art [0-9.]*"
# Each manual page names the data directory of its own install: under /usr
# for the package, under /usr/local for a cmake --install.
for prefix in /usr /usr/local; do
    DESTDIR="$work/prefix" cmake --install "$play" --prefix "$prefix" >/dev/null
    for page in korvalembitrus korvalembitrus-art; do
        zcat "$work/prefix$prefix/share/man/man6/$page.6.gz" |
            grep -q "^\.IR\? $prefix/share/games/korvalembitrus\b" ||
            { echo "$page.6 does not name $prefix/share/games/korvalembitrus"; exit 1; }
    done
done
echo "The manual pages name the data directory of a /usr and a /usr/local install"

# Installed system-wide; only one check of this kind at a time on a machine.
exec {lock}>/var/lock/korvalembitrus-package-test
flock "$lock"
dpkg -i "$deb" >/dev/null
trap 'dpkg --purge korvalembitrus >/dev/null' EXIT
desktop-file-validate /usr/share/applications/korvalembitrus.desktop
appstreamcli validate --pedantic --no-net \
    /usr/share/metainfo/org.korvalembitrus.korvalembitrus.metainfo.xml
AK_SCREENSHOTS="$work" /usr/bin/python3 -B "$root/tests/package/installed_game.py" \
    /usr/games/korvalembitrus /usr/share/applications/korvalembitrus.desktop
dpkg --purge korvalembitrus >/dev/null
trap - EXIT
test ! -e /usr/games/korvalembitrus
test ! -e /usr/share/games/korvalembitrus
echo "Installed, started and removed again"

unpacked="$work/unpacked"
dpkg -x "$deb" "$unpacked"
AK_SCREENSHOTS="$work" /usr/bin/python3 -B "$root/tests/package/installed_game.py" \
    "$unpacked/usr/games/korvalembitrus"
echo "The unpacked package starts too"

# The source tarball, unpacked and built where there is no network at all;
# the game it builds must show its title.
offline="$work/offline"
mkdir -p "$offline"
tar -C "$offline" -xzf "$release"/korvalembitrus-*.tar.gz
tree=$(ls -d "$offline"/korvalembitrus-*/)
# Its icon set is the lock file's: one byte more and the build refuses it.
package_file=$(ls "$tree"/tools/artwork/packages/*.tgz)
cp "$package_file" "$work/changed.tgz" && echo >>"$work/changed.tgz"
if cmake -DAK_CHECK_FILE="$work/changed.tgz" -P "$tree/tools/artwork/icon_package.cmake" \
    2>/dev/null; then
    echo "a changed icon package passed the integrity check"; exit 1
fi
cmake -DAK_CHECK_FILE="$package_file" -P "$tree/tools/artwork/icon_package.cmake"
start=$(date +%s)
unshare -n bash -euo pipefail -c '
    # Nothing but the loopback device (which a new namespace leaves down).
    if [ "$(awk "NR > 2 { print \$1 }" /proc/net/dev)" != "lo:" ]; then
        echo "the build namespace has a network"; exit 1
    fi
    cmake -S "$1" -B "$2" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$2" -j "$(nproc)" --target korvalembitrus >/dev/null' - "$tree" "$offline/build"
echo "Offline build of the source tarball: $(( $(date +%s) - start )) s on $(nproc) cores"
AK_SCREENSHOTS="$work" /usr/bin/python3 -B "$root/tests/package/installed_game.py" \
    "$offline/build/game/korvalembitrus"
echo "The source tarball builds without a network"
