#!/usr/bin/env bash
# Builds the tool and runs it on the bundled sample replay, installing what a
# fresh Debian machine lacks.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-packages.sh cmake ninja-build g++ zlib1g-dev
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target tarvik
build/tarvik -r -d -p -e -t both examples/sample.hbr
