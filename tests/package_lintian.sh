#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package from the build folder twice with the same SOURCE_DATE_EPOCH and
# checks that both builds are the same byte for byte, then runs lintian --pedantic on the
# package and its -dbgsym package: any error or warning fails, and every other remark is
# printed.
set -euo pipefail
build_dir=${1:?usage: package_lintian.sh BUILD_DIR [CPACK]}
cpack=${2:-cpack}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-1765800000}

for run in 1 2; do
  (cd "$build_dir" && "$cpack" -G DEB -B "$work/$run" >"$work/cpack-$run.log" 2>&1) ||
    { cat "$work/cpack-$run.log"; exit 1; }
done

packages=$(cd "$work/1" && ls -- *.deb 2>/dev/null || true)
[ -n "$packages" ] || { echo "cpack made no package"; cat "$work/cpack-1.log"; exit 1; }
status=0
for package in $packages; do
  if ! cmp -s "$work/1/$package" "$work/2/$package"; then
    echo "$package differs between two builds of the same source"
    status=1
  fi
done

# lintian says which tags it found; E: and W: are errors and warnings.
lintian --pedantic --display-info --no-cfg --allow-root "$work"/1/*.deb \
  >"$work/lintian.txt" 2>&1 || true
cat "$work/lintian.txt"
if grep -qE '^(E|W): ' "$work/lintian.txt"; then
  echo "lintian found errors or warnings"
  status=1
fi
exit "$status"
