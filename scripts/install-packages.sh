#!/usr/bin/env bash
# Installs those of the named Debian packages that are missing (as root, as
# on a fresh machine); does nothing when all are there.
set -euo pipefail
command -v dpkg >/dev/null || exit 0  # not Debian: what is needed is the user's to install
missing=()
for p in "$@"; do dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p"); done
[ ${#missing[@]} -eq 0 ] && exit 0
export DEBIAN_FRONTEND=noninteractive
for p in "${missing[@]}"; do
  # A package for another architecture needs that architecture known first.
  if [[ "$p" == *:* ]] && ! dpkg --print-foreign-architectures | grep -qx "${p#*:}"; then
    dpkg --add-architecture "${p#*:}"
  fi
done
apt-get update -qq
apt-get install -y -qq "${missing[@]}" >/dev/null
