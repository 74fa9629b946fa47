#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, when any
# of them is missing. Uses sudo when not run as root.
set -euo pipefail

packages=(build-essential cmake pkg-config libgtest-dev libwxgtk3.2-dev libgl-dev
  libglu1-mesa-dev xvfb xauth libgl1-mesa-dri librsvg2-common povray povray-includes locales)
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The reader's tests check that numbers read the same under a decimal-comma locale.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  $sudo localedef -i de_DE -c -f UTF-8 de_DE.UTF-8 || echo "note: no de_DE.UTF-8 locale; one reader test will skip"
fi
