#!/usr/bin/env bash
# Installs what building, running and testing Pelorix needs (Debian 12).
# "install-deps.sh windows": what the Windows edition needs instead: the
# MinGW-w64 cross compiler, GoogleTest's sources, Wine to run the tests,
# wixl (msitools) for the installer, and an X server for the window tests.
set -euo pipefail
if [ "${1:-}" = windows ]; then
  packages=(
    cmake ninja-build python3
    g++-mingw-w64-x86-64-posix googletest
    wine wine64 msitools wixl
    xvfb xauth
  )
else
  packages=(
    cmake g++ make pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev
    libgtest-dev libgmock-dev
    clang-format clang-tidy
    desktop-file-utils appstream dpkg-dev file
    qt6-translations-l10n
    util-linux mount libcap2-bin
    xvfb xauth fonts-dejavu-core
    e2fsprogs fuse3 python3-fusepy
  )
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
