#!/usr/bin/env bash
# Installs what is missing, builds if needed and starts the game. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
[ -f build/default/build.ninja ] || cmake --preset default
cmake --build --preset default -j "$jobs" --target flightgame
exec build/default/src/flightgame "$@"
