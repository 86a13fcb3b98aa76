#!/usr/bin/env bash
# Runs every benchmark once and briefly (about a minute, most of it the
# picture pauses of one whole run of the game), so that the benchmarks keep
# building and running. Prints their figures; judges none of them.
set -euo pipefail
build=${1:?usage: bench_once.sh BUILD_DIRECTORY}
cmake --build "$build" --target bench_once
