#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Configures and builds into build/ (executables in build/bin/). Arguments go to cmake's
# configuration: scripts/run.sh builds no tests with -DBUILD_TESTING=OFF -DEMOCONV_BENCH=OFF.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
  -DEMOCONV_BENCH=ON "$@" >/dev/null
cmake --build build --parallel "$(nproc)"
