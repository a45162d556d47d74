#!/usr/bin/env bash
# Builds the Windows program and runs every test against it under wine,
# installing what a fresh Debian machine lacks. Each test has 300 seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build-windows.sh
source scripts/windows-env.sh
ctest --test-dir build-win --output-on-failure --timeout 300 -j "${TARVIK_JOBS:-$(nproc)}"
