#!/usr/bin/env bash
# Fuzzes the decoder for SECONDS seconds (default 60): builds the libFuzzer
# target with clang, AddressSanitizer and UndefinedBehaviorSanitizer in
# build-fuzz, writes the seed replays and runs. Exits non-zero on any crash,
# leak or sanitizer report; the failing input is left in build-fuzz/.
set -euo pipefail
seconds="${1:-60}"
cd "$(dirname "$0")/.."

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVIK_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz --target replay_fuzzer make_fuzz_seeds

rm -rf build-fuzz/seeds
mkdir -p build-fuzz/seeds build-fuzz/corpus
build-fuzz/fuzz/make_fuzz_seeds build-fuzz/seeds

export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
build-fuzz/fuzz/replay_fuzzer -max_total_time="$seconds" -max_len=200000 -rss_limit_mb=2048 \
  -timeout=20 -print_final_stats=1 -artifact_prefix=build-fuzz/ build-fuzz/corpus build-fuzz/seeds
