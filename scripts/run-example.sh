#!/usr/bin/env bash
# Builds the tool and runs it on the bundled sample replay, installing what a
# fresh Debian machine lacks. The build says nothing unless it fails, so the
# report is what shows.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-packages.sh cmake ninja-build g++ zlib1g-dev
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! { cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release && cmake --build build --target tarvik; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "the build failed" >&2
  exit 1
fi
build/tarvik -r -d -p -e -t both examples/sample.hbr
