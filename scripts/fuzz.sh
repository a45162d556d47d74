#!/usr/bin/env bash
# Fuzzes the decoder and then the command line, for SECONDS seconds each
# (default 60): builds the libFuzzer targets with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz, writes the seeds and runs.
# Exits non-zero on any crash, leak or sanitizer report; the failing input
# is left in build-fuzz/ (replay-... or command-line-...).
set -euo pipefail
seconds="${1:-60}"
cd "$(dirname "$0")/.."

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVIK_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz --target replay_fuzzer make_fuzz_seeds command_line_fuzzer make_command_line_seeds

export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
out="$PWD/build-fuzz"

# fuzz NAME SEED-WRITER FUZZER-OPTIONS...: seeds in build-fuzz/NAME-seeds,
# what the fuzzer finds worth keeping in build-fuzz/NAME-corpus.
fuzz() {
  local name="$1" writer="$2"
  shift 2
  rm -rf "$out/$name-seeds"
  mkdir -p "$out/$name-seeds" "$out/$name-corpus"
  "$out/fuzz/$writer" "$out/$name-seeds"
  echo "== the $name fuzzer, $seconds seconds"
  "$out/fuzz/${name//-/_}_fuzzer" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$out/$name-" "$@" "$out/$name-corpus" "$out/$name-seeds"
}

fuzz replay make_fuzz_seeds -max_len=200000
fuzz command-line make_command_line_seeds -max_len=4096 -dict=fuzz/command_line.dict
