#!/usr/bin/env bash
# Installs what is missing, builds the game and its data files, and starts it.
source "$(dirname "$0")/setup.sh"
setup
cd "$build/game"
exec ./korvalembitrus
