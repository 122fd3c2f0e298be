#!/usr/bin/env python3
"""Makes data/windows/pelorix.ico from the program's PNG icons.

An ICO file may hold PNG images as they are (Windows Vista and later read
them), so the icon is the PNGs of data/icons/hicolor/ one after another
behind the ICO header, nothing converted.

  make_icon.py            writes data/windows/pelorix.ico
  make_icon.py --check    fails when pelorix.ico is not what it would write
"""
import struct
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
ICONS = HERE.parent / "icons" / "hicolor"
ICO = HERE / "pelorix.ico"
# The sizes Windows asks for (22 is a desktop size of Linux only).
SIZES = (16, 24, 32, 48, 64, 128, 256)
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def png_size(data):
    if not data.startswith(PNG_SIGNATURE) or data[12:16] != b"IHDR":
        raise ValueError("not a PNG image")
    return struct.unpack(">II", data[16:24])


def icon_bytes():
    images = []
    for size in SIZES:
        data = (ICONS / f"{size}x{size}" / "apps" / "pelorix.png").read_bytes()
        if png_size(data) != (size, size):
            raise ValueError(f"the {size}x{size} icon is {png_size(data)}")
        images.append((size, data))
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries = b""
    for size, data in images:
        # 0 stands for 256; 32 bits per pixel, with alpha.
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return header + entries + b"".join(data for _, data in images)


def main():
    wanted = icon_bytes()
    if sys.argv[1:] == ["--check"]:
        if not ICO.exists() or ICO.read_bytes() != wanted:
            sys.exit(f"{ICO} is not made of the PNG icons: run {Path(__file__).name}")
        return
    ICO.write_bytes(wanted)


if __name__ == "__main__":
    main()
