#!/usr/bin/env bash
# Runs a Windows program under wine: the emulator through which the Windows
# build runs its generator at build time and its tests (CMake's
# CMAKE_CROSSCOMPILING_EMULATOR, set in cmake/i686-w64-mingw32.cmake).
#
# Each run is limited to TARVIK_WINE_TIMEOUT seconds (default 300). Wine
# itself sometimes crashes while a finished process is being torn down: when
# the program's output shows that its tests passed and none failed, yet the
# status is not 0, the run is repeated once. Any other failure stands.
set -u
export WINEPREFIX="${WINEPREFIX:-$(cd "$(dirname "$0")/.." && pwd)/build-win/wine}"
export WINEDEBUG="${WINEDEBUG--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES-winemenubuilder.exe=d}"
limit="${TARVIK_WINE_TIMEOUT:-300}"

out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT

run() {
  timeout -k 10 "$limit" wine "$@" >"$out" 2>"$err"
  status=$?
}

passed_then_crashed() {
  [ "$status" -ne 0 ] && [ "$status" -ne 124 ] &&
    grep -q '^\[  PASSED  \]' "$out" && ! grep -q '^\[  FAILED  \]' "$out"
}

run "$@"
if passed_then_crashed; then
  echo "wine-run.sh: the tests passed but wine ended with status $status; running them once more" >&2
  run "$@"
fi
cat "$out"
cat "$err" >&2
if [ "$status" -eq 124 ]; then echo "wine-run.sh: stopped after $limit seconds" >&2; fi
exit "$status"
