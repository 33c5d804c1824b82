#!/usr/bin/env bash
# Lists every C++ file of the checkout that clang-format would change, and fails when there is one.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
git ls-files -co --exclude-standard -- '*.h' '*.cpp' '*.inl' | grep -v '^tests/fixtures/' |
  while IFS= read -r file; do [ -f "$file" ] && printf '%s\0' "$file"; done |
  xargs -0 -n 16 -P "$(nproc)" sh -c '
    status=0
    for file; do
      clang-format --dry-run -Werror "$file" >/dev/null 2>&1 || { echo "$file: not formatted (clang-format -i $file)"; status=1; }
    done
    exit $status' sh
