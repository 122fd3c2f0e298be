#!/usr/bin/env bash
# Renders the application icon data/icons/pelorix.svg into the PNG sizes
# the window and the desktop use (data/icons/hicolor/<n>x<n>/apps/).
# The PNGs are committed, so building needs no converter; run this after
# changing the SVG. Needs rsvg-convert (Debian: librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/../data/icons"
command -v rsvg-convert >/dev/null || {
  echo "render-icons: rsvg-convert not found (apt-get install librsvg2-bin)" >&2
  exit 1
}
for size in 16 22 24 32 48 64 128 256; do
  out="hicolor/${size}x${size}/apps/pelorix.png"
  mkdir -p "$(dirname "$out")"
  rsvg-convert --width "$size" --height "$size" --output "$out" pelorix.svg
done
