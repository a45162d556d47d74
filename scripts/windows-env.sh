# Sourced by the Windows scripts: installs the cross compiler, zlib for it,
# wine and the rest, then readies a wine prefix of our own with its server
# running.
# wine32 is the 32-bit wine that runs a 32-bit program; locales has the
# sources of the locale that scripts/with-utf8-code-page.sh builds.
bash scripts/install-packages.sh cmake ninja-build python3 locales googletest \
  g++-mingw-w64-i686-posix libz-mingw-w64-dev wine wine32:i386

export WINEPREFIX="${WINEPREFIX:-$PWD/build-win/wine}"  # as scripts/wine-run.sh has it
export WINEDEBUG="${WINEDEBUG--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES-winemenubuilder.exe=d}"
export LANG=C.UTF-8
mkdir -p "$WINEPREFIX"
# The prefix set up once (without the .NET and HTML engines, which it would
# offer to download), then a server that stays up between the runs (for a
# minute after the last one).
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  WINEDLLOVERRIDES="$WINEDLLOVERRIDES;mscoree,mshtml=d" wineboot -i >/dev/null 2>&1 </dev/null
  wineserver -w
fi
wineserver -p60 >/dev/null 2>&1 </dev/null || true  # 2 when it is already up
