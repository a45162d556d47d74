#!/usr/bin/env bash
# Builds the tool and the benchmarks (Release, in build/) and prints every
# figure in one run: the whole-process table against a bare inflate program
# (options such as --pairs 31 or --cpu 2 go to run_bench), the peak memory
# of a match of each kind of action, and the in-process decode and report
# times with the checksums of their results.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target tarvik bare_inflate run_bench memory_bench decode_bench report_bench

echo "== whole process"
build/bench/run_bench "$@"

echo
echo "== peak memory, a match of one kind of action against its inflated body"
build/bench/memory_bench

echo
echo "== in process: decoding"
build/bench/decode_bench

echo
echo "== in process: the report"
build/bench/report_bench
