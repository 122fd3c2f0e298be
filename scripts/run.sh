#!/usr/bin/env bash
# Installs the build dependencies, builds Pelorix and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DPELORIX_TESTS=OFF -DPELORIX_BENCH=OFF
cmake --build build -j"$(nproc)" --target pelorix
exec build/pelorix "$@"
