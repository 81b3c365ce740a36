#!/usr/bin/env bash
# Builds everything (Release) and runs the test suites; then the engine and game suites
# again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh test
jobs=$(nproc)
# Paths relative to the checkout, so a fresh clone reuses the compiler cache of another.
export CCACHE_BASEDIR="$PWD"
# Tests keep their files under the temporary folder: a fresh one per run, so two runs on
# one machine never share them.
TMPDIR=$(mktemp -d)
export TMPDIR
trap 'rm -rf "$TMPDIR"' EXIT
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs"
if [ "${REDCAPE_SKIP_ASAN:-0}" != 1 ]; then
  cmake --preset asan -DREDCAPE_SDL=OFF >/dev/null
  cmake --build --preset asan -j "$jobs"
  ctest --preset asan -j "$jobs"
fi
