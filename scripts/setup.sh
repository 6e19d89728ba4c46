#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages that are missing: with --run, only what building and running the
# programs needs (scripts/run.sh); without it, also what the tests, the benchmarks and the
# package checks need (scripts/test.sh). Quick when they are all there.
set -euo pipefail

# Building and running.
run_packages=(
  g++ cmake ninja-build pkg-config libabsl-dev libxxhash-dev libboost-dev libacl1-dev
  libpng-dev libgif-dev libjpeg62-turbo-dev zlib1g-dev
  qt6-base-dev qt6-base-dev-tools libgl-dev fonts-liberation
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  libarchive-dev libplist-dev libexpat1-dev libutf8proc-dev nlohmann-json3-dev
)

# Tests, fuzzing, benchmarks, and the checks of the manual pages, desktop entry and package.
test_packages=(
  libgtest-dev libgmock-dev fonts-dejavu-core acl
  clang libclang-rt-14-dev
  mawk time
  tar libarchive-tools unzip python3
  xvfb xauth xdotool imagemagick
  desktop-file-utils appstream groff-base man-db dpkg-dev file lintian
  chromium
  libkf5emoticons-dev libkf5emoticons-bin qtbase5-dev
)

packages=("${run_packages[@]}")
[ "${1:-}" = "--run" ] || packages+=("${test_packages[@]}")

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
