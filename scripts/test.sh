#!/usr/bin/env bash
# Installs what is missing, builds (warnings are errors) and runs every test.
# Compiles through ccache when it is installed (CCACHE_DISABLE=1 turns it off), else with
# precompiled headers.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# FG_JOBS sets how many compilers and tests run at once (default: one per core).
jobs=${FG_JOBS:-$(nproc 2>/dev/null || echo 2)}
# ccache cannot reuse what was compiled against a precompiled header (the header's image differs
# from one build to the next), so a cached build goes without them.
if command -v ccache >/dev/null 2>&1 && [ -z "${CCACHE_DISABLE:-}" ]; then
  cache=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON)
else
  cache=(-DCMAKE_CXX_COMPILER_LAUNCHER= -DCMAKE_DISABLE_PRECOMPILE_HEADERS=OFF)
fi
cmake --preset default "${cache[@]}"
cmake --build --preset default -j "$jobs"
ctest --preset default -j "$jobs"
