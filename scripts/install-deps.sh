#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, when any
# of them is missing. Uses sudo when not run as root.
set -euo pipefail

packages=(build-essential cmake pkg-config libgtest-dev libwxgtk3.2-dev libgl-dev
  libglu1-mesa-dev xvfb xauth libgl1-mesa-dri librsvg2-common povray povray-includes)
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
