#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, when any is missing.
# Quick when they are all there.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config libabsl-dev libxxhash-dev libacl1-dev acl
  libpng-dev libgif-dev libjpeg62-turbo-dev zlib1g-dev
  qt6-base-dev qt6-base-dev-tools libgl-dev fonts-dejavu-core fonts-liberation
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  libgtest-dev libgmock-dev
  clang libclang-rt-14-dev
  mawk time
  xvfb xauth xdotool imagemagick
  desktop-file-utils groff-base man-db dpkg-dev
  libarchive-dev libplist-dev chromium
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
