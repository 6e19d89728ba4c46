#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders the window icon (ui/resources/mainicon.xpm) as the PNG files that are installed in
# the hicolor theme: the 32 x 32 picture itself and a 128 x 128 rendering of the same drawing.
# Run it after changing the icon; the PNG files are kept in the repository.
set -euo pipefail
cd "$(dirname "$0")/.."
convert ui/resources/mainicon.xpm data/icons/emoconv-32.png
convert ui/resources/mainicon.xpm -filter point -resize 128x128 data/icons/emoconv-128.png
