#!/usr/bin/env bash
# Installs what is missing, checks the include arrows between the source
# folders and each fact's one home, builds, checks the C++ files' format, and runs every test: the
# suite, the whole game under valgrind, the browser version in headless
# Chromium, every benchmark once (reported, not judged), the same suite under
# AddressSanitizer and UndefinedBehaviorSanitizer with a bounded fuzzing run
# of each file reader, and the play build and Debian package checked.
source "$(dirname "$0")/setup.sh"
install_test_packages
bash "$root/scripts/check_includes.sh"
bash "$root/scripts/check_one_home.sh"
setup test
jobs=$(nproc)
# The C++ files as .clang-format writes them.
git -C "$root" ls-files -z '*.cpp' '*.h' '*.c' | (cd "$root" && xargs -0 clang-format --dry-run -Werror)

ctest --test-dir "$build" --output-on-failure -j "$jobs" -LE 'bench|fuzz|valgrind'
# The whole game, both games played in a real window, under valgrind's memcheck.
ctest --test-dir "$build" --output-on-failure -L valgrind
bash "$root/scripts/test_web.sh"
# Every benchmark once and briefly (about a minute, most of it the picture
# pauses of one whole run), so that they keep building and running; their
# figures are printed, not judged.
cmake --build "$build" --target bench_once

sanitized="$root/build-sanitize"
CC=clang CXX=clang++ cmake -S "$root" -B "$sanitized" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DAK_TESTS=ON -DAK_WERROR=ON -DAK_SANITIZE=ON -DAK_FUZZ=ON
cmake --build "$sanitized" -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir "$sanitized" --output-on-failure -j "$jobs" -LE 'bench|window'

# The play build without the test packages, and the Debian package.
bash "$root/scripts/package_test.sh"
