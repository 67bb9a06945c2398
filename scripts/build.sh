#!/usr/bin/env bash
# Configures and builds Scrivora in ./build (Release with debug info).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${SCRIVORA_BUILD_DIR:-$ROOT/build}"
"$ROOT/scripts/install-deps.sh"
# ccache makes rebuilds in fresh clones and work trees cheap; the cache is keyed
# on content, not on the folder.
LAUNCHER=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$ROOT}" CCACHE_NOHASHDIR=1
  LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${LAUNCHER[@]}" >/dev/null
cmake --build "$BUILD" "$@"
