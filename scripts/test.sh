#!/usr/bin/env bash
# Installs the build dependencies, then builds and runs every test of both
# editions: the Linux edition twice (a Release build with warnings as
# errors, and a build under AddressSanitizer and UndefinedBehaviorSanitizer),
# and the Windows edition, cross-built, under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

# The Linux edition twice: a Release build whose libraries compile in
# batches of sources, and a build under the sanitizers that compiles each
# source on its own, so that every source is seen to include what it needs.
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DPELORIX_WERROR=ON -DPELORIX_BENCH=ON \
  -DPELORIX_UNITY=ON
# Line tables (-g1) are enough for the sanitizers' reports and build faster
# than full debug information.
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
  -DPELORIX_WERROR=ON -DPELORIX_SANITIZE=ON -DPELORIX_BENCH=OFF

# Formatting and static checks of the sources, from the sanitizer build's
# compile commands (one per source), at the lowest priority beside the
# builds and tests: they take the time the tests spend waiting.
nice -n 19 scripts/check-style.sh build-sanitize >build-sanitize/style.log 2>&1 &
style=$!
trap 'kill "$style" 2>/dev/null || true' EXIT

cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

# The Debian package of the Release build, checked for its Depends and files.
rm -rf build/package
(cd build && cpack -G DEB -B "$PWD/package")
cmake -DPACKAGE_DIR=build/package -P cmake/check_package.cmake

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cmake --build build-sanitize -j"$jobs"
ctest --test-dir build-sanitize --output-on-failure -j"$jobs"

# The Windows edition: pelorix.exe, pelorix.msi and their tests under Wine.
scripts/test-windows.sh

if ! wait "$style"; then
  cat build-sanitize/style.log
  exit 1
fi
cat build-sanitize/style.log
