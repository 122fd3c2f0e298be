#!/usr/bin/env bash
# Makes docs/screenshot.png, the README's picture of the main window: the
# window test that shows a sample configuration (English, watching) runs
# on the offscreen platform and writes its grab() there.
#   scripts/screenshot.sh [build-dir]     (default: build-screenshot)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-screenshot}
out=$PWD/docs/screenshot.png
# The sample folders, under a short fixed name so the picture reads well.
root=${TMPDIR:-/tmp}/pelorix-sample
if [ -e "$root" ]; then
  echo "screenshot: $root exists already; remove it or set TMPDIR" >&2
  exit 1
fi
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DPELORIX_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target tests_window >/dev/null
mkdir -p "$root" docs
trap 'rm -rf "$root"' EXIT
rm -f "$out"
QT_QPA_PLATFORM=offscreen PELORIX_SCREENSHOT="$out" PELORIX_SCREENSHOT_ROOT="$root" \
  "$build/tests/tests_window" --gtest_filter='ImageTest.SampleWindowForTheReadme' >/dev/null
[ -s "$out" ] || { echo "screenshot: $out was not written" >&2; exit 1; }
echo "wrote $out"
