#!/usr/bin/env bash
# Builds the Windows edition (scripts/build-windows.sh) and runs its tests
# under Wine: each test program is one CTest test, in a Wine prefix of the
# build folder's own (build-windows/wine-prefix, made at the first run).
# PELORIX_WINDOWS_BUILD: another build folder.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${PELORIX_WINDOWS_BUILD:-$root/build-windows}"
PELORIX_WINDOWS_BUILD="$build" "$root/scripts/build-windows.sh"
ctest --test-dir "$build" -j"${PELORIX_JOBS:-$(nproc)}" --output-on-failure
