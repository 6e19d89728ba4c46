#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders the icons that are installed in the hicolor theme: the window's own 32 x 32 picture
# (ui/resources/mainicon.xpm) as it is, and the drawing data/icons/emoconv.svg at 48 x 48 and
# 128 x 128. Run it after changing either; the PNG files are kept in the repository. Needs
# imagemagick and librsvg2-bin.
set -euo pipefail
cd "$(dirname "$0")/.."
convert ui/resources/mainicon.xpm data/icons/emoconv-32.png
for size in 48 128; do
  rsvg-convert -w "$size" -h "$size" data/icons/emoconv.svg -o "data/icons/emoconv-$size.png"
done
