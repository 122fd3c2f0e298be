#!/usr/bin/env bash
# Builds the Windows edition, cross-built with MinGW-w64 (Debian 12), into
# build-windows/: pelorix.exe and its installer pelorix.msi, and the test
# programs that scripts/test-windows.sh runs under Wine. Installs what it
# needs first. PELORIX_JOBS sets the parallel jobs (default: all cores),
# PELORIX_WINDOWS_BUILD another build folder.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${PELORIX_WINDOWS_BUILD:-$root/build-windows}"
"$root/scripts/install-deps.sh" windows
cd "$root"
cmake --preset windows -B "$build"
cmake --build "$build" -j"${PELORIX_JOBS:-$(nproc)}"
for made in pelorix.exe pelorix.msi; do
  [ -f "$build/$made" ] || { echo "build-windows.sh: $build/$made was not made" >&2; exit 1; }
done
