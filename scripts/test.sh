#!/usr/bin/env bash
# Installs what is missing, builds (warnings are errors) and runs every test.
# Compiles through ccache when it is installed (CCACHE_DISABLE=1 turns it off).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
launcher=()
if command -v ccache >/dev/null 2>&1; then
  # The precompiled headers are part of the hash; these let ccache cache the files that use them.
  export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros}
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake --preset default "${launcher[@]}"
cmake --build --preset default -j "$jobs"
ctest --preset default -j "$jobs"
