#!/usr/bin/env bash
# Builds the game (Release) and plays it. Extra arguments go to the game, e.g. ./play.sh --windowed
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh play
cmake --preset release -DREDCAPE_TESTS=OFF -DREDCAPE_BENCH=OFF >/dev/null
cmake --build --preset release --target redcape
exec build/release/src/app/redcape "$@"
