#!/usr/bin/env bash
# Runs a command whose Windows programs see UTF-8 as the system's ANSI code
# page, as on a Windows set to use Unicode UTF-8 for programs that are not
# Unicode: their messages without a console then come out in UTF-8.
#
# Wine takes the Windows locale from the Linux one. hi_IN has no code page
# of its own, so its ANSI code page is UTF-8; the Linux locale is built into
# build-win/locale, so that nothing outside the tree changes.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/windows-env.sh
if [ ! -d build-win/locale/hi_IN.utf8 ]; then
  mkdir -p build-win/locale
  localedef -i hi_IN -c -f UTF-8 build-win/locale/hi_IN.utf8
fi
exec env LOCPATH="$PWD/build-win/locale" LC_ALL=hi_IN.UTF-8 "$@"
