#!/usr/bin/env bash
# Builds Scrivora and starts the editor with any arguments given.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
"$ROOT/scripts/build.sh"
exec "${SCRIVORA_BUILD_DIR:-$ROOT/build}/scrivora" "$@"
