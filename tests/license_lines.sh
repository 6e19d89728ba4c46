#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every source file of the tree names its licence in one of its first three lines. Source files
# are C++, CMake, shell scripts (by extension or by a "#!" first line), manual pages, desktop
# entries, AppStream files and SVG pictures; in a git checkout the files git tracks or would
# track, elsewhere every file outside the build folders.
set -euo pipefail
cd "${1:?usage: license_lines.sh SOURCE_DIR}"

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  files=$(git ls-files --cached --others --exclude-standard)
else
  files=$(find . -path ./.git -prune -o -path './build*' -prune -o -type f -print | sed 's|^\./||')
fi

missing=0
while IFS= read -r file; do
  [ -f "$file" ] || continue  # deleted but not yet committed
  case "$file" in
    *.cc | *.h | *.cmake | CMakeLists.txt | */CMakeLists.txt | *.sh | *.[1-8] | *.desktop | \
      *.metainfo.xml | *.svg) ;;
    *) head -c 2 "$file" | grep -q '^#!' || continue ;;
  esac
  if ! head -n 3 "$file" | grep -q 'SPDX-License-Identifier: MIT'; then
    echo "$file: no \"SPDX-License-Identifier: MIT\" line at its top"
    missing=$((missing + 1))
  fi
done <<<"$files"

[ "$missing" -eq 0 ] || { echo "$missing files without a licence line"; exit 1; }
