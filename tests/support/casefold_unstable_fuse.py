#!/usr/bin/python3
"""A folder that does not tell letter case apart and whose inode numbers
say nothing, for tests only.

The same folder as casefold_fuse.py, but the inode numbers are the FUSE
library's own, one per spelling of a name: "a.dxf" and "A.DXF" are one file
with two identities, as on file systems that make up inode numbers (SMB
shares mounted without server inode numbers, many FUSE file systems).

Usage: casefold_unstable_fuse.py BACKING MOUNTPOINT   (runs in the foreground)
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.realpath(__file__)))

import fusepy  # noqa: E402
from casefold_fuse import CaseFolding  # noqa: E402


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    fusepy.FUSE(CaseFolding(sys.argv[1]), sys.argv[2], foreground=True, nothreads=True,
                use_ino=False, entry_timeout=0, attr_timeout=0, negative_timeout=0)


if __name__ == "__main__":
    main()
