#!/usr/bin/env bash
# The whole game, both games played in a real window, under valgrind's
# memcheck. Run by test.sh after its set-up; builds nothing of its own.
set -euo pipefail
build=${1:?the build directory}
ctest --test-dir "$build" --output-on-failure -L valgrind
