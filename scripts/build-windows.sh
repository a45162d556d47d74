#!/usr/bin/env bash
# Builds the 32-bit Windows console program, build-win/tarvik.exe, with
# mingw-w64 and its tests, installing what a fresh Debian machine lacks.
# The build runs a generator under wine, in the prefix build-win/wine
# unless WINEPREFIX names another.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/windows-env.sh

cmake -S . -B build-win -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE=cmake/i686-w64-mingw32.cmake >/dev/null
cmake --build build-win -j "${TARVIK_JOBS:-$(nproc)}"
echo "built build-win/tarvik.exe"
