#!/usr/bin/env bash
# Installs the build dependencies, then builds and runs every test of both
# editions: the Linux edition twice (a Release build with warnings as
# errors, and a build under AddressSanitizer and UndefinedBehaviorSanitizer),
# and the Windows edition, cross-built, under Wine. The builds and tests
# are CMakePresets.json's: release, debug and windows.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/install-deps.sh windows
jobs=$(nproc)

# The Linux edition twice: a Release build whose libraries compile in
# batches of sources, and a build under the sanitizers that compiles each
# source on its own, so that every source is seen to include what it needs.
cmake --preset release -DPELORIX_BENCH=ON -DPELORIX_UNITY=ON
cmake --preset debug -DPELORIX_BENCH=OFF
# The Windows sources' compile commands, one per source, for the style
# checks only (nothing is built there).
cmake --preset windows -B build-windows-tidy -DPELORIX_UNITY=OFF -DPELORIX_TESTS=OFF >/dev/null

# Formatting and static checks of the sources, from the compile commands of
# the sanitizer build and of the Windows configuration, at the lowest
# priority beside the builds and tests: they take the time the tests spend
# waiting.
nice -n 19 scripts/check-style.sh build-sanitize build-windows-tidy >build-sanitize/style.log 2>&1 &
style=$!
trap 'kill "$style" 2>/dev/null || true' EXIT

cmake --build --preset release -j"$jobs"
ctest --preset release -j"$jobs"

# The Debian package of the Release build, checked for its Depends and files.
rm -rf build/package
(cd build && cpack -G DEB -B "$PWD/package")
cmake -DPACKAGE_DIR=build/package -P cmake/check_package.cmake

cmake --build --preset debug -j"$jobs"
ctest --preset debug -j"$jobs"

# The Windows edition: pelorix.exe, pelorix.msi and their tests under Wine.
scripts/test-windows.sh

if ! wait "$style"; then
  cat build-sanitize/style.log
  exit 1
fi
cat build-sanitize/style.log
