#!/usr/bin/env bash
# Installs what is missing, builds if needed and starts the game in a window at the start screen.
# Without a display it runs the autopilot's flight of mission 1 headless and prints a spectator's
# report instead. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
[ -f build/default/build.ninja ] || cmake --preset default
cmake --build --preset default -j "$jobs" --target flightgame
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  # Nothing to draw on: let the autopilot fly mission 1 and report it, with a store in memory so
  # that the demonstration leaves the player's progress alone.
  echo "No display found: flying mission 1 headless with the autopilot instead."
  exec build/default/src/flightgame --headless --autopilot --scene 1 --prefs memory "$@"
fi
exec build/default/src/flightgame --scene 0 "$@"
