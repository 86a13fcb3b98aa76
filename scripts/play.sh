#!/usr/bin/env bash
# Installs what is missing, builds the game and its data files, and starts it.
# Options are passed on to the game (korvalembitrus --help lists them).
source "$(dirname "$0")/setup.sh"
setup
exec "$build/game/korvalembitrus" "$@"
