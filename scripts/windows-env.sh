# Sourced by the Windows scripts: installs the cross compiler, zlib for it,
# wine and the rest, then readies a wine prefix of our own with its server
# running.
packages=(cmake ninja-build python3 googletest g++-mingw-w64-i686-posix libz-mingw-w64-dev wine wine32:i386)
missing=()
for p in "${packages[@]}"; do dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p"); done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  # wine32 is the 32-bit wine that runs a 32-bit program.
  dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}" >/dev/null
fi

export WINEPREFIX="${WINEPREFIX:-$PWD/build-win/wine}"
export WINEDEBUG="${WINEDEBUG--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES-winemenubuilder.exe=d}"
export LANG=C.UTF-8
mkdir -p "$WINEPREFIX"
# The prefix set up once, then a server that stays up between the runs.
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wineboot -i >/dev/null 2>&1 </dev/null
  wineserver -w
fi
wineserver -p >/dev/null 2>&1 </dev/null
