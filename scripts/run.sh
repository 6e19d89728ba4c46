#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up, builds and starts the window. Arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --run
scripts/build.sh -DBUILD_TESTING=OFF -DEMOCONV_BENCH=OFF
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "There is no display here. Start the window in a virtual one (Debian's package xvfb):"
  echo "  xvfb-run -a build/bin/emoconv"
  echo "Meanwhile, the command-line converter on the sample list (its records are Windows-1250;"
  echo "they are shown here decoded for the terminal):"
  build/bin/emoconv-cli examples/emotki.txt | iconv -f WINDOWS-1250 -t UTF-8
  exit 0
fi
exec build/bin/emoconv "$@"
