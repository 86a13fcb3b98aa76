#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the suite, every
# benchmark once (reported, not judged), the same suite under AddressSanitizer
# and UndefinedBehaviorSanitizer, and a bounded fuzzing run of the picture reader.
source "$(dirname "$0")/setup.sh"
setup test
jobs=$(nproc)

ctest --test-dir "$build" --output-on-failure -j "$jobs" -LE 'bench|fuzz'
bash "$root/scripts/bench_once.sh" "$build"

sanitized="$root/build-sanitize"
CC=clang CXX=clang++ cmake -S "$root" -B "$sanitized" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DAK_SANITIZE=ON -DAK_FUZZ=ON
cmake --build "$sanitized" -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir "$sanitized" --output-on-failure -j "$jobs" -LE 'bench|window'
