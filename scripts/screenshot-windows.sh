#!/usr/bin/env bash
# Makes docs/screenshot-windows-<language>.png, pictures of the Windows
# edition's main window (English, Czech, Spanish): the front end's test
# that shows a sample configuration (watching) runs under Wine on an X
# server of its own and writes what the screen shows of the window.
#   scripts/screenshot-windows.sh [build-dir]     (default: build-screenshot-windows)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-screenshot-windows}
docs=$PWD/docs
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPELORIX_BENCH=OFF \
  -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw64.cmake >/dev/null
cmake --build "$build" --target tests_win32 >/dev/null
mkdir -p "$docs"
rm -f "$docs"/screenshot-windows-{en,cs,es}.png
# Wine shows the root of the file system as drive Z:.
PELORIX_WINE_DISPLAY=1 PELORIX_SCREENSHOT="Z:${docs//\//\\}\\screenshot-windows.png" \
  "$build/wine-run" "$build/tests/tests_win32.exe" \
  --gtest_filter='Languages/WindowPicture.*' >/dev/null
for language in en cs es; do
  [ -s "$docs/screenshot-windows-$language.png" ] ||
    { echo "screenshot-windows: $docs/screenshot-windows-$language.png was not written" >&2; exit 1; }
done
echo "wrote $docs/screenshot-windows-{en,cs,es}.png"
