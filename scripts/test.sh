#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets up, builds and runs every test: the normal build, the unit tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer, then the fuzz targets for a bounded time.
# FUZZ_SECONDS sets the conversion's time (default 60); the picture inspector, the pack readers
# and the pack archives get half of it each.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)
# ccache, where it is installed, shares compiled objects between the builds.
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

echo "== build and test"
scripts/build.sh
ctest --test-dir build --output-on-failure --parallel "$jobs"

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-sanitize "${launcher[@]}" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DEMOCONV_SANITIZE=ON \
  -DEMOCONV_BENCH=OFF >/dev/null
cmake --build build-sanitize --parallel "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitize --output-on-failure --parallel "$jobs"

echo "== fuzzing the conversion for ${FUZZ_SECONDS:-60} s"
CXX=clang++ cmake -S . -B build-fuzz "${launcher[@]}" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DEMOCONV_FUZZ=ON -DEMOCONV_SANITIZE=ON -DEMOCONV_WITH_UI=OFF -DEMOCONV_BENCH=OFF \
  -DBUILD_TESTING=OFF >/dev/null
cmake --build build-fuzz --parallel "$jobs" --target convert_fuzzer picture_fuzzer \
  pack_reader_fuzzer pack_archive_fuzzer pack_seeds
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
build-fuzz/bin/convert_fuzzer -max_total_time="${FUZZ_SECONDS:-60}" -max_len=4096 \
  -print_final_stats=1 "$corpus" examples tests/data 2>&1 | tail -n 12
echo "== fuzzing the picture inspector for $(( ${FUZZ_SECONDS:-60} / 2 )) s"
pictures=$(mktemp -d)
trap 'rm -rf "$corpus" "$pictures"' EXIT
# One picture may take up to 192 MiB (a progressive JPEG's coefficients at the largest size
# allowed), which the sanitizer then holds in its quarantine for a while: the process as a whole
# gets 2 GiB, and any single allocation over 256 MiB, past every bound of the decoders, fails.
build-fuzz/bin/picture_fuzzer -max_total_time="$(( ${FUZZ_SECONDS:-60} / 2 ))" -max_len=65536 \
  -rss_limit_mb=2048 -malloc_limit_mb=256 -print_final_stats=1 "$pictures" examples \
  tests/data/packs fuzz/corpus/picture 2>&1 | tail -n 12
packs=$(mktemp -d)
trap 'rm -rf "$corpus" "$pictures" "$packs"' EXIT
build-fuzz/bin/pack_seeds . "$packs/readers" "$packs/archives"
echo "== fuzzing the pack readers for $(( ${FUZZ_SECONDS:-60} / 2 )) s"
# A definition file of at most 20,000 bytes (the seeds' longest: a line past the 16 KiB bound)
# expands to a million objects at most, in a few hundred MiB with the sanitizer's quarantine:
# a gigabyte in all, or one allocation over 128 MiB, is a bound that failed.
build-fuzz/bin/pack_reader_fuzzer -max_total_time="$(( ${FUZZ_SECONDS:-60} / 2 ))" \
  -max_len=20000 -rss_limit_mb=1024 -malloc_limit_mb=128 -print_final_stats=1 \
  "$packs/readers" 2>&1 | tail -n 12
echo "== fuzzing the pack archives for $(( ${FUZZ_SECONDS:-60} / 2 )) s"
# An archive unpacks to 128 MiB at most, its files held once more while read, 16 MiB each,
# and the quarantine on top: 2 GiB in all, and no allocation over 256 MiB.
build-fuzz/bin/pack_archive_fuzzer -max_total_time="$(( ${FUZZ_SECONDS:-60} / 2 ))" \
  -max_len=65536 -rss_limit_mb=2048 -malloc_limit_mb=256 -print_final_stats=1 \
  "$packs/archives" 2>&1 | tail -n 12
echo "== all tests passed"
