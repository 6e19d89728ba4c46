#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Configures and builds into build/ (executables in build/bin/). Arguments go to cmake's
# configuration: scripts/run.sh builds no tests with -DBUILD_TESTING=OFF -DEMOCONV_BENCH=OFF.
set -euo pipefail
cd "$(dirname "$0")/.."
# ccache, where it is installed, shares compiled objects between builds and work trees.
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build "${launcher[@]}" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
  -DEMOCONV_BENCH=ON "$@" >/dev/null
cmake --build build --parallel "$(nproc)"
