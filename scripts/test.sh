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

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DPELORIX_WERROR=ON -DPELORIX_BENCH=ON
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

# Formatting and static checks of the sources.
scripts/check-style.sh build

# The Debian package of the Release build, checked for its Depends and files.
rm -rf build/package
(cd build && cpack -G DEB -B "$PWD/package")
cmake -DPACKAGE_DIR=build/package -P cmake/check_package.cmake

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Line tables (-g1) are enough for the sanitizers' reports and build faster
# than full debug information.
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
  -DPELORIX_WERROR=ON -DPELORIX_SANITIZE=ON -DPELORIX_BENCH=OFF
cmake --build build-sanitize -j"$jobs"
ctest --test-dir build-sanitize --output-on-failure -j"$jobs"

# The Windows edition: pelorix.exe, pelorix.msi and their tests under Wine.
scripts/test-windows.sh
