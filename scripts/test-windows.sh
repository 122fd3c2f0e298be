#!/usr/bin/env bash
# Builds the Windows edition (scripts/build-windows.sh) and runs its tests
# under Wine: each test program is one CTest test, in a Wine prefix of the
# build folder's own (build-windows/wine-prefix, made at the first run).
# PELORIX_WINDOWS_BUILD: another build folder.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${PELORIX_WINDOWS_BUILD:-$root/build-windows}"
PELORIX_WINDOWS_BUILD="$build" "$root/scripts/build-windows.sh"
# Every Wine program of the run talks to one Wine server, which keeps the
# display of the program that started it: all of them share one X server.
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s '-screen 0 1280x1024x24' \
    ctest --test-dir "$build" -j"${PELORIX_JOBS:-$(nproc)}" --output-on-failure
fi
ctest --test-dir "$build" -j"${PELORIX_JOBS:-$(nproc)}" --output-on-failure
